/*
 * Paints the updater's logo and the file list's row icons with QPainter on transparent pixmaps,
 * with antialiasing on. Each call paints a new pixmap.
 */
#include "updater/update_pixmaps.h"

#include <QPainter>
#include <QPainterPath>

namespace vorax {

QPixmap UpdateLogo() {
    QPixmap pixmap(96, 96);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, 96);
    // The gradient runs from top to bottom, lighter at the top.
    fill.setColorAt(0, QColor(0x5a, 0x88, 0xba));
    fill.setColorAt(1, QColor(0x3b, 0x61, 0x90));
    painter.setBrush(fill);
    painter.setPen(Qt::NoPen);
    // This leaves a 4-pixel margin around the 88-pixel rounded square.
    painter.drawRoundedRect(QRectF(4, 4, 88, 88), 14, 14);
    // A downward arrow into a tray: fetching and installing.
    painter.setBrush(Qt::white);
    QPainterPath arrow;
    // The shaft spans x 40 to 56 from y 18 down to 44, and the head widens to x 28 to 68 with its
    // tip at (48, 64).
    arrow.moveTo(40, 18);
    arrow.lineTo(56, 18);
    arrow.lineTo(56, 44);
    arrow.lineTo(68, 44);
    arrow.lineTo(48, 64);
    arrow.lineTo(28, 44);
    arrow.lineTo(40, 44);
    arrow.closeSubpath();
    painter.drawPath(arrow);
    // The tray bar sits 6 pixels below the arrow's tip.
    painter.drawRoundedRect(QRectF(22, 70, 52, 8), 3, 3);
    return pixmap;
}

QIcon RowIcon(TRowIcon icon) {
    // None has the value -1, so returning here keeps it from indexing colours.
    if (icon == TRowIcon::None)
        return {};
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colours[] = {QColor(0x46, 0x70, 0x9e), QColor(0x2e, 0x8b, 0x57), QColor(0xc0, 0x28, 0x2d),
                              QColor(0x8a, 0x94, 0x9e)};
    painter.setPen(Qt::NoPen);
    // The enum values 0 to 3 pick the colours in order: Working, Downloaded, Failed, NotNeeded.
    painter.setBrush(colours[static_cast<int>(icon)]);
    painter.drawEllipse(QRectF(1, 1, 14, 14));
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (icon) {
    case TRowIcon::Working:
        painter.drawLine(QPointF(8, 4), QPointF(8, 11));
        painter.drawLine(QPointF(5, 8.5), QPointF(8, 11.5));
        painter.drawLine(QPointF(11, 8.5), QPointF(8, 11.5));
        break;
    case TRowIcon::Downloaded:
        painter.drawPolyline(QPolygonF({QPointF(4.5, 8.5), QPointF(7, 11), QPointF(11.5, 5.5)}));
        break;
    case TRowIcon::Failed:
        painter.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        painter.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
        break;
    // NotNeeded reaches this branch and is drawn as a horizontal dash.
    default:
        painter.drawLine(QPointF(5, 8), QPointF(11, 8));
        break;
    }
    return QIcon(pixmap);
}

} // namespace vorax
