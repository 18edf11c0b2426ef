#pragma once

#include <optional>
#include <vector>

/// Where a listing's columns go: left to right as the report engine places items, turning
/// the page to landscape when a column passes the portrait width, and leaving a column out
/// when it passes even the landscape width (a later, narrower one may still fit).
class ListingColumnLayout {
public:
    ListingColumnLayout(int portraitWidth, int landscapeWidth);

    struct Plan {
        /// The left of each column in order; none for a column left out.
        std::vector<std::optional<int>> lefts;
        bool landscape = false;
    };

    /// The layout of columns of the given widths on a page that starts in portrait.
    Plan plan(const std::vector<int>& widths) const;
    /// How far the footer's right-hand items move when the page turns to landscape.
    int footerShift() const { return landscapeWidth_ - portraitWidth_; }

private:
    int portraitWidth_;
    int landscapeWidth_;
};
