#pragma once

#include "base/dates.h"
#include "base/user_interface.h"

#include <functional>

namespace vorax {

// What the operations of one editor reach: the port its dialogs go to (an editor's port belongs
// to that editor's window, which owns the dialogs) and the clock. Several editors in one process
// each pass their own; a program with one editor leaves both empty and gets the process default.
struct TEditorContext {
    // Null: the process's default port, as installed at the time of the call.
    TUserInterface* Port = nullptr;
    // Empty: the system clock.
    std::function<TDateTime()> Clock;

    TUserInterface& Ui() const { return Port != nullptr ? *Port : vorax::Ui(); }
    TDateTime Now() const { return Clock ? Clock() : vorax::Now(); }
};

} // namespace vorax
