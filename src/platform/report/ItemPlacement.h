#pragma once

#include <optional>

namespace platform::report {

/// Where a band puts a new item: 10 units right of the right edge of its rightmost item,
/// at 1 when the band is empty.
class ItemPlacement {
public:
    static constexpr int firstLeft = 1;
    static constexpr int gap = 10;

    /// Counts an item already in the band.
    void occupy(int left, int width);
    int nextLeft() const;

private:
    std::optional<int> rightEdge_;
};

} // namespace platform::report
