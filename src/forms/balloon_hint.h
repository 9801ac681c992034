#pragma once

#include <QObject>
#include <QPointer>

#include "forms/balloon_tip.h"

namespace vorax {

// Replaces the plain hint window below a root widget (the editor control): a control's hint shows at
// once, as a balloon (TBalloonTip), when the mouse enters a control other than the one of the last hint.
// A control whose ShowHint is False shows none.
class TBalloonHint : public QObject {
    Q_OBJECT
public:
    // Watches the application's events; only widgets inside `root` get balloons.
    explicit TBalloonHint(QWidget& root);
    ~TBalloonHint() override;

    // The balloon, for tests and screenshots; nullptr until a hint was shown.
    TBalloonTip* Balloon() const { return FBalloon; }
    QWidget* LastWindow() const { return FLast; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* HintOwner(QObject* watched) const;
    void Show(QWidget& owner);

    QPointer<QWidget> FRoot;
    QPointer<TBalloonTip> FBalloon;
    QPointer<QWidget> FLast;
};

} // namespace vorax
