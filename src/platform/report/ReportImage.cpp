/*
 * Draws the picture either stretched over the item's rectangle or at one pixel per unit, cut at
 * the right and bottom.
 */
#include "ReportImage.h"

#include <QPainter>

#include <algorithm>

#include "ReportCanvas.h"

namespace platform::report {

void ReportImage::paint(ReportCanvas& canvas, int bandTop, const PrintContext&) const
{
    if (picture.isNull())
        return;
    const QRectF target(left, bandTop + top, width, height);
    if (stretch) {
        canvas.painter().drawImage(target, picture);
        return;
    }
    // Equal source and target sizes prevent scaling: a 200 x 50 picture in a 100 x 80 item shows
    // its left 100 x 50 pixels.
    const QRectF source(0, 0, std::min<double>(width, picture.width()), std::min<double>(height, picture.height()));
    canvas.painter().drawImage(QRectF(target.topLeft(), source.size()), picture, source);
}

} // namespace platform::report
