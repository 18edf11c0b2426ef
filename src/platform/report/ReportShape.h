#pragma once

#include "ReportItem.h"

namespace platform::report {

/// A horizontal line across the item's width, at half its height.
class ReportShape : public ReportItem {
public:
    using ReportItem::ReportItem;

    void paint(ReportCanvas& canvas, int bandTop, const PrintContext& context) const override;
};

} // namespace platform::report
