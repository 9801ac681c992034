#include "forms/balloon_hint.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace vorax {

TBalloonHint::TBalloonHint(QWidget& root) : QObject(&root), FRoot(&root) {
    qApp->installEventFilter(this);
}

TBalloonHint::~TBalloonHint() {
    qApp->removeEventFilter(this);
    delete FBalloon;
}

// The control that owns the hint under the mouse: the widget itself or the nearest ancestor with a hint,
// inside the root (a memo's viewport belongs to its memo).
QWidget* TBalloonHint::HintOwner(QObject* watched) const {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !FRoot || (widget != FRoot && !FRoot->isAncestorOf(widget)))
        return nullptr;
    for (; widget && widget != FRoot; widget = widget->parentWidget())
        if (!widget->toolTip().isEmpty())
            return widget->property("showHint").toBool() || !widget->property("showHint").isValid() ? widget : nullptr;
    return nullptr;
}

bool TBalloonHint::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Enter && type != QEvent::ToolTip && type != QEvent::Leave)
        return QObject::eventFilter(watched, event);
    QWidget* owner = HintOwner(watched);
    if (!owner)
        return QObject::eventFilter(watched, event);
    if (type == QEvent::Leave) {
        if (FBalloon && owner == FLast)
            FBalloon->hide();
        FLast = nullptr;
        return false;
    }
    if (owner != FLast || !FBalloon || FBalloon->isHidden())
        Show(*owner);
    // The plain hint window never shows: the balloon replaces it.
    return type == QEvent::ToolTip;
}

void TBalloonHint::Show(QWidget& owner) {
    if (!FBalloon)
        FBalloon = new TBalloonTip;
    FBalloon->SetText(owner.toolTip());
    FBalloon->ShowFor(owner);
    FLast = &owner;
}

} // namespace vorax
