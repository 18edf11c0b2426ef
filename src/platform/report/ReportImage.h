#pragma once

#include <QImage>

#include "ReportItem.h"

namespace platform::report {

/// A picture; an empty one prints nothing.
class ReportImage : public ReportItem {
public:
    using ReportItem::ReportItem;

    QImage picture;
    /// Fills the item's rectangle; otherwise the picture keeps its size (a pixel per unit), clipped.
    bool stretch = false;

    void paint(ReportCanvas& canvas, int bandTop, const PrintContext& context) const override;
};

} // namespace platform::report
