/*
 * Paints a picture at the widget's origin with a red frame over it, which the user can drag to
 * move or resize by its eight handles. FFrame is the outer frame and Inset() the inner rectangle
 * that is drawn and hit. FBand is the blue rectangle that follows the mouse during a drag. A press
 * records the handle hit, a move updates FBand, and a left release commits FBand to FFrame and
 * emits Released. Each SetPicture and each left release refits the widget's fixed size to cover
 * both picture and frame.
 */
#include "documents/photo_canvas.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace vorax {

namespace {

// Opposite corners share a diagonal cursor, and opposite edges share a straight one; None gets the
// arrow.
Qt::CursorShape CursorOf(TPhotoCanvas::THandle handle) {
    using H = TPhotoCanvas::THandle;
    switch (handle) {
    case H::TopLeft:
    case H::BottomRight:
        return Qt::SizeFDiagCursor;
    case H::TopRight:
    case H::BottomLeft:
        return Qt::SizeBDiagCursor;
    case H::Top:
    case H::Bottom:
        return Qt::SizeVerCursor;
    case H::Left:
    case H::Right:
        return Qt::SizeHorCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

TPhotoCanvas::TPhotoCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("imgPicture"));
    setMouseTracking(true);
    UpdateSize();
}

void TPhotoCanvas::SetPicture(const QImage& picture) {
    FPicture = picture;
    UpdateSize();
    update();
}

void TPhotoCanvas::UpdateSize() {
    const QRect area = QRect(QPoint(0, 0), FPicture.size()).united(FFrame);
    // QRect's right and bottom are inclusive, hence the +1. For example, a 100×80 picture and a
    // frame at (50,50) sized 100×100 give a 150×150 widget.
    setFixedSize(area.right() + 1, area.bottom() + 1);
}

void TPhotoCanvas::Deactivate() {
    FActive = false;
    update();
}

// The point is in frame coordinates. Corner squares kHandle wide pick a corner, and a kHandle-wide
// slice centred on each edge picks that edge. Everything else gives None, which a press treats as
// a move.
TPhotoCanvas::THandle TPhotoCanvas::HitTest(QPoint p, QSize frame) {
    const int w = frame.width();
    const int h = frame.height();
    const bool left = p.x() < kHandle, right = p.x() >= w - kHandle;
    const bool top = p.y() < kHandle, bottom = p.y() >= h - kHandle;
    const bool midX = p.x() >= (w - kHandle) / 2 && p.x() < (w - kHandle) / 2 + kHandle;
    const bool midY = p.y() >= (h - kHandle) / 2 && p.y() < (h - kHandle) / 2 + kHandle;
    if (top)
        return left ? THandle::TopLeft : right ? THandle::TopRight : midX ? THandle::Top : THandle::None;
    if (bottom)
        return left ? THandle::BottomLeft : right ? THandle::BottomRight : midX ? THandle::Bottom : THandle::None;
    if (midY)
        return left ? THandle::Left : right ? THandle::Right : THandle::None;
    return THandle::None;
}

void TPhotoCanvas::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // A press outside the frame hides the handles and starts nothing.
    if (!FFrame.contains(at)) {
        Deactivate();
        return;
    }
    FActive = true;
    if (event->button() == Qt::LeftButton) {
        FPressed = true;
        FPressPoint = at;
        // The hit is measured relative to the frame's top-left corner.
        FResize = HitTest(at - FFrame.topLeft(), FFrame.size());
        // The band starts as the inner rectangle and changes only during the drag.
        FBand = Inset();
    }
    update();
}

void TPhotoCanvas::ResizeBand(QPoint to) {
    // Top and Bottom change only the vertical extent, Left and Right only the horizontal, and
    // corners change both.
    const bool horizontal = FResize != THandle::Top && FResize != THandle::Bottom;
    const bool vertical = FResize != THandle::Left && FResize != THandle::Right;
    if (horizontal) {
        if (FResize == THandle::TopLeft || FResize == THandle::Left || FResize == THandle::BottomLeft)
            FBand.setLeft(std::min(to.x(), FBand.right()));
        else
            FBand.setRight(std::max(to.x(), FBand.left()));
    }
    if (vertical) {
        if (FResize == THandle::TopLeft || FResize == THandle::Top || FResize == THandle::TopRight)
            FBand.setTop(std::min(to.y(), FBand.bottom()));
        else
            FBand.setBottom(std::max(to.y(), FBand.top()));
    }
}

void TPhotoCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (!FActive)
        return;
    const QPoint at = event->position().toPoint();
    // Resizing applies only when the press landed on a handle; otherwise a drag moves the band.
    if (FResize != THandle::None && FPressed) {
        setCursor(CursorOf(FResize));
        ResizeBand(at);
        FBandVisible = true;
    } else {
        setCursor(FFrame.contains(at) ? CursorOf(HitTest(at - FFrame.topLeft(), FFrame.size())) : Qt::ArrowCursor);
        if (FPressed && (event->buttons() & Qt::LeftButton)) {
            // During a move, the band is the inner rectangle shifted by the offset from the press
            // point.
            FBand = Inset().translated(at - FPressPoint);
            FBandVisible = true;
        }
    }
    update();
}

void TPhotoCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (!FPressed || event->button() != Qt::LeftButton)
        return;
    FPressed = false;
    if (FResize != THandle::None) {
        FResize = THandle::None;
        // The frame changes only if the band did. The band is an inner rectangle, so it is widened
        // by kInset on each side to give the frame.
        if (FBand.size() != Inset().size() || FBand.topLeft() != Inset().topLeft())
            FFrame = FBand.adjusted(-kInset, -kInset, kInset, kInset);
    } else if (FBandVisible) {
        // The frame never leaves the picture's top-left corner: the scroll area cannot show what lies there.
        const QPoint topLeft = FBand.topLeft() - QPoint(kInset, kInset);
        // A negative position is clamped to 0, so the frame never moves above or left of the
        // picture's corner.
        FFrame.moveTopLeft(QPoint(std::max(0, topLeft.x()), std::max(0, topLeft.y())));
    }
    FBandVisible = false;
    // The size is refitted after the frame changes, so the widget grows to cover a frame moved or
    // enlarged past the picture.
    UpdateSize();
    update();
    emit Released();
}

void TPhotoCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    if (!FPicture.isNull())
        painter.drawImage(0, 0, FPicture);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::red, 1));
    // The rectangle is shrunk by one pixel because drawRect with a one-pixel pen draws one pixel
    // past the right and bottom edges.
    painter.drawRect(Inset().adjusted(0, 0, -1, -1));
    if (FActive) {
        painter.drawRect(FFrame.adjusted(0, 0, -1, -1));
        const QRect inset = Inset();
        const int cx = inset.center().x(), cy = inset.center().y();
        // A 3×3 grid of points over the inner rectangle, minus its centre, gives the eight
        // handles; right()+1 and bottom()+1 reach the inclusive far edges.
        for (int x : {inset.left(), cx, inset.right() + 1})
            for (int y : {inset.top(), cy, inset.bottom() + 1})
                if (x != cx || y != cy)
                    painter.fillRect(QRect(x - kHandle / 2, y - kHandle / 2, kHandle, kHandle), Qt::green);
    }
    if (FBandVisible) {
        painter.setPen(QPen(Qt::blue, 2));
        painter.drawRect(FBand);
    }
}

} // namespace vorax
