#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

namespace vorax {

// The picture at its natural size with the crop frame on top: pressing on the frame activates it and
// shows its handles; dragging moves a rubber band (or resizes it from a handle); releasing moves or
// resizes the frame to the band and reports the release.
class TPhotoCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr int kInset = 3;
    static constexpr int kHandle = 6;
    // The initial frame has the size of the preview.
    static constexpr QRect kInitialFrame{0, 0, 91, 96};

    enum class THandle { None, TopLeft, Top, TopRight, Left, Right, BottomLeft, Bottom, BottomRight };

    explicit TPhotoCanvas(QWidget* parent = nullptr);

    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return FPicture; }
    QRect Frame() const { return FFrame; }
    bool Active() const { return FActive; }
    void Deactivate();
    // The handle under a point given in frame coordinates.
    static THandle HitTest(QPoint inFrame, QSize frame);

signals:
    void Released();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect Inset() const { return FFrame.adjusted(kInset, kInset, -kInset, -kInset); }
    void ResizeBand(QPoint to);
    void UpdateSize();

    QImage FPicture;
    QRect FFrame = kInitialFrame;
    bool FActive = false;
    bool FPressed = false;
    THandle FResize = THandle::None;
    QPoint FPressPoint;
    QRect FBand;
    bool FBandVisible = false;
};

} // namespace vorax
