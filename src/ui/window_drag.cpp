/*
 * Event filter that moves the handle's top-level window on left-button drags. A press first asks
 * the platform for a system move. Only when that is refused does the filter track the drag itself,
 * keeping the offset between the cursor and the window's corner and moving the window on each move
 * while the button is held.
 */
#include "ui/window_drag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace vorax {

TWindowDrag::TWindowDrag(QWidget* handle) : QObject(handle) {
    handle->installEventFilter(this);
}

void TWindowDrag::Install(QWidget* handle) {
    new TWindowDrag(handle);
}

bool TWindowDrag::eventFilter(QObject* watched, QEvent* event) {
    // The filter is installed only on widgets, so the cast holds.
    QWidget* window = static_cast<QWidget*>(watched)->window();
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton)
            return false;
        // The window manager moves the window where it can (Wayland allows nothing else).
        if (QWindow* handle = window->windowHandle(); handle && handle->startSystemMove())
            return true;
        FDragging = true;
        // With the cursor at (500,300) and the window at (400,280), the offset is (100,20); a move
        // to (600,350) then places the window at (500,330).
        FGrabOffset = mouse->globalPosition().toPoint() - window->frameGeometry().topLeft();
        return true;
    case QEvent::MouseMove:
        if (!FDragging || !(mouse->buttons() & Qt::LeftButton))
            return false;
        window->move(mouse->globalPosition().toPoint() - FGrabOffset);
        return true;
    case QEvent::MouseButtonRelease:
        FDragging = false;
        // The release is not consumed, so the handle still receives it.
        return false;
    default:
        return false;
    }
}

} // namespace vorax
