/*
 * Paints the shell's two small images in code: the product mark at any square size and the
 * two-state close-tab cross.
 */
#include "shell/shell_pixmaps.h"

#include <QPainter>
#include <QPainterPath>

namespace vorax::shell {

QPixmap ProductPixmap(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1f, 0x5f, 0xa8));
    // Corner radius and stroke width scale with size: for 45 pixels the radius is 9 and the stroke
    // width 5.
    painter.drawRoundedRect(QRectF(0, 0, size, size), size / 5.0, size / 5.0);
    QPainterPath mark;
    // The V runs from 25% across and 27% down to its point at the bottom centre, then back up to
    // 75% across.
    mark.moveTo(size * 0.25, size * 0.27);
    mark.lineTo(size * 0.5, size * 0.75);
    mark.lineTo(size * 0.75, size * 0.27);
    painter.setPen(QPen(Qt::white, size / 9.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(mark);
    return pixmap;
}

QIcon CloseTabIcon() {
    QIcon icon;
    // Normal mode gets a grey cross and Active mode a red one; QIcon chooses between the pixmaps
    // by mode.
    for (auto [mode, color] :
         {std::pair{QIcon::Normal, QColor(0x55, 0x55, 0x55)}, {QIcon::Active, QColor(0xc4, 0x2b, 0x1c)}}) {
        QPixmap pixmap(20, 20);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(4, 4), QPointF(16, 16));
        painter.drawLine(QPointF(16, 4), QPointF(4, 16));
        // The painter must finish before the pixmap is copied into the icon.
        painter.end();
        icon.addPixmap(pixmap, mode);
    }
    return icon;
}

} // namespace vorax::shell
