/*
 * Draws a thin black line at half the item's height: top 10 and height 17 put it 18.5 units below
 * the band's top.
 */
#include "ReportShape.h"

#include <QPainter>
#include <QPen>

#include "ReportCanvas.h"

namespace platform::report {

void ReportShape::paint(ReportCanvas& canvas, int bandTop, const PrintContext&) const
{
    const double y = bandTop + top + height / 2.0;
    canvas.painter().setPen(QPen(Qt::black, 1));
    canvas.painter().drawLine(QPointF(left, y), QPointF(right(), y));
}

} // namespace platform::report
