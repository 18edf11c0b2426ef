/*
 * Owns the items of one strip, places new ones, works out the strip's height and paints it. For
 * detail rows, the height from heightFor comes back later as paint's bandHeight, so the background
 * covers a row that has grown.
 */
#include "ReportBand.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

#include "ItemPlacement.h"
#include "PrintContext.h"
#include "ReportCanvas.h"

namespace platform::report {

ReportBand::ReportBand(BandType type, QString name, int height) : height(height), type_(type), name_(std::move(name)) {}

ReportBand::~ReportBand() = default;

int ReportBand::nextLeft() const
{
    ItemPlacement placement;
    for (const auto& item : items_)
        placement.occupy(item->left, item->width);
    return placement.nextLeft();
}

void ReportBand::insert(std::unique_ptr<ReportItem> item)
{
    // Computed before the item joins the list, or its own width would count. The first item goes
    // to 1; if it is 65 wide, the next goes to 1 + 65 + 10 = 76.
    item->left = nextLeft();
    items_.push_back(std::move(item));
}

int ReportBand::heightFor(ReportCanvas& canvas, const PrintContext& context) const
{
    int needed = height;
    // An item with top 4 and stretched height 34 raises a 20-unit band to 38.
    for (const auto& item : items_)
        if (item->enabled)
            needed = std::max(needed, item->top + item->stretchedHeight(canvas, context));
    return needed;
}

void ReportBand::paint(ReportCanvas& canvas, int top, int bandHeight, const PrintContext& context) const
{
    QPainter& painter = canvas.painter();
    if (color.isValid())
        painter.fillRect(QRectF(0, top, context.bandWidth, bandHeight), color);
    if (frameTop) {
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(QPointF(0, top), QPointF(context.bandWidth, top));
    }
    for (const auto& item : items_)
        if (item->enabled)
            item->paint(canvas, top, context);
}

} // namespace platform::report
