/*
 * Paints one text: the subclass supplies the string, area finds its rectangle, and background and
 * text are both drawn there.
 */
#include "ReportTextItem.h"

#include <QPainter>

#include "PrintContext.h"
#include "ReportCanvas.h"

namespace platform::report {

QRectF ReportTextItem::area(ReportCanvas& canvas, const QString& text, int bandTop, const PrintContext& context) const
{
    QRectF r(left, bandTop + top, width, stretchedHeight(canvas, context));
    // Takes precedence over autoSize; only the top and height still come from the item.
    if (alignToBand)
        return QRectF(0, r.top(), context.bandWidth, r.height());
    if (!autoSize)
        return r;
    canvas.setFont(font);
    const double textWidth = canvas.textWidth(text);
    // With left 100 and width 65 the right edge stays at 165, so a 40-unit text starts at 125.
    if (alignment & Qt::AlignRight)
        return QRectF(r.right() - textWidth, r.top(), textWidth, r.height());
    if (alignment & Qt::AlignHCenter)
        return QRectF(r.center().x() - textWidth / 2, r.top(), textWidth, r.height());
    return QRectF(r.left(), r.top(), textWidth, r.height());
}

void ReportTextItem::paint(ReportCanvas& canvas, int bandTop, const PrintContext& context) const
{
    const QString printed = text(context);
    const QRectF r = area(canvas, printed, bandTop, context);
    QPainter& painter = canvas.painter();
    if (!transparent)
        painter.fillRect(r, color);
    // Set here again because area returns before its own setFont when alignToBand is on or
    // autoSize is off.
    canvas.setFont(font);
    painter.setPen(Qt::black);
    int flags = int(alignment) | Qt::AlignTop;
    if (wraps())
        flags |= Qt::TextWordWrap;
    if (autoSize)
        flags |= Qt::TextDontClip; // the area was measured for the text
    painter.drawText(r, flags, printed);
}

} // namespace platform::report
