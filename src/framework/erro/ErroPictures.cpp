/*
 * Paints the error dialog's background and icon at the requested size, with every shape derived
 * from that size.
 */
#include "ErroPictures_p.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace {

const QColor navy(0, 0, 128);
const QColor paleBlue(214, 224, 245);

} // namespace

QPixmap erroBackground(QSize size)
{
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QLinearGradient band(0, 0, size.width() * 0.3, 0);
    band.setColorAt(0, paleBlue);
    band.setColorAt(1, Qt::white);
    painter.fillRect(QRect(0, 0, size.width() * 3 / 10, size.height()), band);
    painter.setPen(QPen(navy, 1));
    // The 1-pixel outline reaches one pixel past the rectangle's size: at width 479 the rectangle
    // is 478 wide and its right edge falls on column 478, the last one.
    painter.drawRect(QRect(QPoint(0, 0), size - QSize(1, 1)));
    return picture;
}

QPixmap erroIcon(QSize size)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // For 53 x 57 the diameter is 51, which leaves a margin of 1 at the sides and 3 above and
    // below.
    const int diameter = std::min(size.width(), size.height()) - 2;
    const QRectF disc((size.width() - diameter) / 2.0, (size.height() - diameter) / 2.0, diameter, diameter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(navy);
    painter.drawEllipse(disc);
    painter.setBrush(Qt::white);
    const double stroke = diameter / 8.0;
    const double x = disc.center().x() - stroke / 2;
    painter.drawRoundedRect(QRectF(x, disc.top() + diameter * 0.18, stroke, diameter * 0.42), stroke / 2, stroke / 2);
    painter.drawEllipse(QRectF(x, disc.top() + diameter * 0.70, stroke, stroke));
    return picture;
}
