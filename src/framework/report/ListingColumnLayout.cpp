/*
 * Tries each width at the placement's next left and occupies only what fits, so a column left out
 * takes no room from those after it.
 */
#include "ListingColumnLayout.h"

#include "ItemPlacement.h"

ListingColumnLayout::ListingColumnLayout(int portraitWidth, int landscapeWidth)
    : portraitWidth_(portraitWidth), landscapeWidth_(landscapeWidth)
{
}

ListingColumnLayout::Plan ListingColumnLayout::plan(const std::vector<int>& widths) const
{
    Plan result;
    platform::report::ItemPlacement placement;
    for (const int width : widths) {
        const int left = placement.nextLeft();
        const int right = left + width;
        if (right > portraitWidth_)
            result.landscape = true;
        // With limits 700 and 1000, a column ending at 1100 gets no left but still turns the page.
        if (right > (result.landscape ? landscapeWidth_ : portraitWidth_)) {
            result.lefts.push_back(std::nullopt);
            continue;
        }
        placement.occupy(left, width);
        result.lefts.push_back(left);
    }
    return result;
}
