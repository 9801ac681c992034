/*
 * Wraps a quiet user interface port for the offscreen walk. Messages still pass through it, but
 * yes/no questions are answered Yes.
 */
#include "control/editor/walk_ui.h"

#include <QCoreApplication>

namespace vorax {

TMsgResult TWalkUi::MessageBox(const TMessage& message) {
    const TMsgResult quiet = FQuiet.MessageBox(message);
    // The quiet port is still called so the message is written. Its answer is used only for button
    // sets other than YesNo and YesNoCancel.
    return message.Buttons == TMsgButtons::YesNo || message.Buttons == TMsgButtons::YesNoCancel ? TMsgResult::Yes
                                                                                                : quiet;
}

void TWalkUi::ProcessEvents() {
    QCoreApplication::processEvents();
}

} // namespace vorax
