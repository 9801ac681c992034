/*
 * Turns each event the shell's filter sees into a verdict: pass, swallow, replace Enter with
 * Ctrl+Enter, or run a page accelerator. The checks run in a fixed order and the first match wins,
 * so system and menu keys and right-button events are dropped before any other rule is tried. The
 * only state is FTranslating. It is set when an Enter press is translated and cleared when a
 * Ctrl+Enter release arrives.
 */
#include "shell/filter_rules.h"

namespace vorax::shell {

namespace {

bool IsKey(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::KeyRelease;
}

bool IsEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool OnlyCtrl(Qt::KeyboardModifiers modifiers) {
    // The keypad flag is masked out, so Ctrl with the keypad's Enter still counts, while
    // Ctrl+Shift does not.
    return (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

bool IsSystemOrMenuKey(int key) {
    return key == Qt::Key_Meta || key == Qt::Key_Super_L || key == Qt::Key_Super_R || key == Qt::Key_Menu;
}

bool IsNavigationKey(int key) {
    return key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_End || key == Qt::Key_Home ||
           key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
}

bool IsRightPress(const TFilterEvent& event) {
    return (event.Type == QEvent::MouseButtonPress || event.Type == QEvent::MouseButtonDblClick) &&
           event.Button == Qt::RightButton;
}

} // namespace

bool TFilterRules::IsPageAccelerator(int key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_F5)
        return (modifiers & ~Qt::KeypadModifier) == Qt::NoModifier;
    return OnlyCtrl(modifiers) && (key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_X);
}

TFilterVerdict TFilterRules::Decide(const TFilterEvent& event) {
    if (IsKey(event.Type) && IsSystemOrMenuKey(event.Key))
        return TFilterVerdict::Discard;
    // This clearing step comes before the Enter press rule, so the next Enter press can be
    // translated again. The release itself goes on through the later rules.
    if (event.Type == QEvent::KeyRelease && IsEnter(event.Key) && OnlyCtrl(event.Modifiers))
        FTranslating = false;
    if (event.Type == QEvent::KeyRelease && event.Key == Qt::Key_3 && (event.Modifiers & Qt::KeypadModifier) &&
        OnlyCtrl(event.Modifiers))
        return TFilterVerdict::Pass;
    if (IsRightPress(event) || event.Type == QEvent::ContextMenu)
        return TFilterVerdict::Discard;
    // A right-button release on the main window passes; anywhere else it is swallowed.
    if (event.Type == QEvent::MouseButtonRelease && event.Button == Qt::RightButton && !event.OnMainWindow)
        return TFilterVerdict::Discard;
    if (event.Type == QEvent::KeyPress && IsEnter(event.Key)) {
        // While FTranslating is set, further Enter presses pass unchanged until the Ctrl+Enter
        // release clears it.
        if (!event.HostsEditor || !event.InActiveBrowser || FTranslating)
            return TFilterVerdict::Pass;
        FTranslating = true;
        return TFilterVerdict::CtrlEnter;
    }
    if (IsKey(event.Type) && IsNavigationKey(event.Key))
        return TFilterVerdict::Pass;
    // Accelerators apply only to presses whose receiver is the page itself, so the same keys
    // pressed in the control go through unchanged.
    if (event.Type == QEvent::KeyPress && event.InPage && IsPageAccelerator(event.Key, event.Modifiers))
        return TFilterVerdict::Accelerator;
    return TFilterVerdict::Pass;
}

} // namespace vorax::shell
