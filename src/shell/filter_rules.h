#pragma once

#include <QEvent>

namespace vorax::shell {

// One event as the shell's filter sees it.
struct TFilterEvent {
    QEvent::Type Type = QEvent::None;
    int Key = 0;
    Qt::KeyboardModifiers Modifiers;
    Qt::MouseButton Button = Qt::NoButton;
    bool InActiveBrowser = false; // the receiver is the active tab's browser or a widget inside it
    bool InPage = false;          // the receiver is the page itself (not the control laid over it)
    bool OnMainWindow = false;
    bool HostsEditor = false; // the active tab's page declares the editor control
};

enum class TFilterVerdict {
    Pass,        // deliver unchanged
    Discard,     // swallow
    CtrlEnter,   // swallow and send Ctrl+Enter to the receiver instead
    Accelerator, // swallow and let the page run its command for the key
};

// The rules that make the pages and the editor control behave like parts of one program: no system
// or menu keys, no context menus, Enter as Ctrl+Enter on editor pages, and the page's own commands
// only for the keys a browser has them for.
class TFilterRules {
public:
    TFilterVerdict Decide(const TFilterEvent& event);
    // Set from a translated Enter until the Ctrl+Enter sent in its place has been released.
    bool Translating() const { return FTranslating; }

    // Copy, cut, paste (Ctrl+C, Ctrl+X, Ctrl+V) and reload (F5).
    static bool IsPageAccelerator(int key, Qt::KeyboardModifiers modifiers);

private:
    bool FTranslating = false;
};

} // namespace vorax::shell
