/*
 * Scales the painter from device dots to report units once, at construction, so drawing and text
 * measuring share one coordinate system. The scale multiplies into the painter's transform, so a
 * painter takes a single canvas.
 */
#include "ReportCanvas.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include "ReportPage.h"

namespace platform::report {

ReportCanvas::ReportCanvas(QPainter& painter) : painter_(painter), deviceDpiY_(painter.device()->logicalDpiY())
{
    const double dpiX = painter.device()->logicalDpiX();
    painter_.scale(dpiX / ReportPage::unitsPerInch, deviceDpiY_ / ReportPage::unitsPerInch);
}

void ReportCanvas::setFont(const QFont& font)
{
    // The painter sizes points for the device and the scale enlarges them once more.
    QFont scaled(font);
    // At 1200 dpi a 10-point font is set to 0.8 points, which the scale of 12.5 brings back to 10.
    // Fonts sized in pixels report -1 here and stay unchanged.
    if (font.pointSizeF() > 0)
        scaled.setPointSizeF(font.pointSizeF() * ReportPage::unitsPerInch / deviceDpiY_);
    painter_.setFont(scaled);
}

double ReportCanvas::textWidth(const QString& text) const
{
    return QFontMetricsF(painter_.font()).horizontalAdvance(text);
}

double ReportCanvas::wrappedHeight(const QString& text, double width) const
{
    return QFontMetricsF(painter_.font()).boundingRect(QRectF(0, 0, width, 0), Qt::TextWordWrap, text).height();
}

} // namespace platform::report
