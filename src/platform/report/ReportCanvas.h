#pragma once

#include <QFont>

class QPainter;

namespace platform::report {

/// A painter whose coordinates are report units (pixels at 96 dpi) whatever the device's
/// resolution, with fonts sized so that a point stays a point.
class ReportCanvas {
public:
    explicit ReportCanvas(QPainter& painter);

    QPainter& painter() const { return painter_; }
    /// Sets `font` on the painter; its metrics are then in units.
    void setFont(const QFont& font);
    /// The width of `text` in the font set last, in units.
    double textWidth(const QString& text) const;
    /// The height `text` takes when wrapped at `width` units in the font set last.
    double wrappedHeight(const QString& text, double width) const;

private:
    QPainter& painter_;
    double deviceDpiY_;
};

} // namespace platform::report
