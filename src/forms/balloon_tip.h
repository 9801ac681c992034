#pragma once

#include <QWidget>

namespace vorax {

// The balloon that shows a control's hint: the title "提示信息", a warning icon and the hint text on a
// pale yellow ground, with a pointer to the control.
class TBalloonTip : public QWidget {
    Q_OBJECT
public:
    explicit TBalloonTip(QWidget* parent = nullptr);

    void SetText(const QString& text);
    QString Text() const { return FText; }
    // Shows the balloon below `target` (above it when there is no room), pointing at it.
    void ShowFor(QWidget& target);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect TextRect(int width) const;

    QString FText;
    bool FPointsUp = true;
};

} // namespace vorax
