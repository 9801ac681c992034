/*
 * Draws the pass and no-pass status images and builds the document pages' style sheet. Both images
 * come from Disc, which paints a filled disc on a transparent double-resolution pixmap. A callback
 * then draws the white mark with a pen scaled to the size.
 */
#include "documents/status_marks.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace vorax {

namespace {

QPixmap Disc(int size, const QColor& colour, const std::function<void(QPainter&, double)>& mark) {
    const qreal ratio = 2.0;
    // The pixmap has twice the pixels with ratio 2, so it lays out at `size` logical pixels and
    // stays sharp on dense screens: size 18 gives 36×36 pixels.
    QPixmap pixmap(static_cast<int>(size * ratio), static_cast<int>(size * ratio));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // The one-pixel margin keeps the antialiased edge inside the pixmap.
    painter.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    // The pen width is a ninth of the size, 2 at size 18; round caps make the single point of the
    // no-pass mark show as a dot.
    painter.setPen(QPen(Qt::white, size / 9.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    mark(painter, size);
    return pixmap;
}

} // namespace

QPixmap PassMark(int size) {
    return Disc(size, kStatusGreen, [](QPainter& painter, double s) {
        QPainterPath tick;
        // Mark coordinates are fractions of the size, so the tick scales with the disc.
        tick.moveTo(s * 0.27, s * 0.52);
        tick.lineTo(s * 0.44, s * 0.69);
        tick.lineTo(s * 0.74, s * 0.34);
        painter.drawPath(tick);
    });
}

QPixmap NoPassMark(int size) {
    return Disc(size, kStatusBlue, [](QPainter& painter, double s) {
        painter.drawLine(QPointF(s * 0.5, s * 0.25), QPointF(s * 0.5, s * 0.58));
        painter.drawPoint(QPointF(s * 0.5, s * 0.75));
    });
}

QString DocumentPageStyle(const char* selector, int buttonPadding) {
    return QStringLiteral("%1{background:white;}"
                          "QPushButton{padding:%2px %3px;}"
                          "QPushButton:disabled{color:#a0a0a0;background:#eeeeee;border:1px solid #d8d8d8;}")
        .arg(QString::fromUtf8(selector))
        .arg(buttonPadding)
        .arg(buttonPadding * 3);
}

} // namespace vorax
