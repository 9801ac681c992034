#pragma once

#include <QImage>
#include <QWidget>

namespace vorax {

// A picture drawn as TImage draws it: at its size from the top left, centred, stretched, or stretched
// keeping its proportions.
class TPictureBox : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    void SetImage(QImage image);
    const QImage& Image() const { return FImage; }
    void SetCenter(bool center);
    void SetStretch(bool stretch);
    void SetProportional(bool proportional);

signals:
    void Clicked();
    void DoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QRect Target() const;

    QImage FImage;
    bool FCenter = false;
    bool FStretch = false;
    bool FProportional = false;
};

} // namespace vorax
