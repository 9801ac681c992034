/*
 * Draws one image inside the widget in one of four ways: at its own size from the top left,
 * centred, stretched to fill the widget, or scaled while keeping its aspect ratio. It also turns
 * left-button presses and double-clicks into the Clicked and DoubleClicked signals. Each setter
 * stores its value and schedules a repaint. paintEvent then asks Target for the rectangle to draw
 * into.
 */
#include "forms/controls/picture_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace vorax {

void TPictureBox::SetImage(QImage image) {
    FImage = std::move(image);
    update();
}

void TPictureBox::SetCenter(bool center) {
    FCenter = center;
    update();
}

void TPictureBox::SetStretch(bool stretch) {
    FStretch = stretch;
    update();
}

void TPictureBox::SetProportional(bool proportional) {
    FProportional = proportional;
    update();
}

// Stretch without Proportional fills the widget. Proportional without Stretch only shrinks an
// image that is too big. Example: a 400x200 image in a 100x100 box with only Proportional and
// Center set is scaled to 100x50 and drawn at (0,25).
QRect TPictureBox::Target() const {
    QSize size = FImage.size();
    if (FStretch && !FProportional)
        return rect();
    if (FStretch || (FProportional && (size.width() > width() || size.height() > height())))
        size = size.scaled(this->size(), Qt::KeepAspectRatio);
    if (!FCenter)
        return QRect(QPoint(0, 0), size);
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void TPictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (FImage.isNull()) {
        // An empty photo box still shows where to click.
        painter.setPen(QColor(0xB7, 0xC3, 0xD0));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    // Smoothing matters because Target usually draws the image at a size other than its own.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(Target(), FImage);
}

void TPictureBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit Clicked();
    // The event is passed on to QWidget so that the default press handling still runs after the
    // signal.
    QWidget::mousePressEvent(event);
}

void TPictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit DoubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}

} // namespace vorax
