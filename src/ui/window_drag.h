#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

namespace vorax {

// Lets the user move a borderless window by pressing the left button on a handle and dragging.
class TWindowDrag : public QObject {
    Q_OBJECT
public:
    // The drag lives as long as the handle.
    static void Install(QWidget* handle);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TWindowDrag(QWidget* handle);

    bool FDragging = false;
    QPoint FGrabOffset;
};

} // namespace vorax
