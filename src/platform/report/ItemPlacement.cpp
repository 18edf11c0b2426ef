/*
 * Keeps the furthest right edge seen so far, so items can be counted in any order.
 */
#include "ItemPlacement.h"

#include <algorithm>

namespace platform::report {

void ItemPlacement::occupy(int left, int width)
{
    rightEdge_ = std::max(rightEdge_.value_or(left + width), left + width);
}

int ItemPlacement::nextLeft() const { return rightEdge_ ? *rightEdge_ + gap : firstLeft; }

} // namespace platform::report
