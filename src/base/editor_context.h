#pragma once

#include "base/dates.h"
#include "base/photo_editor.h"
#include "base/user_interface.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace vorax {

// What the operations of one editor reach: the port its dialogs go to (an editor's port belongs
// to that editor's window, which owns the dialogs), its photo dialog and the clock. Several editors
// in one process each pass their own; a program with one editor leaves them empty and gets the
// process default.
struct TEditorContext {
    // Null: the process's default port, as installed at the time of the call.
    TUserInterface* Port = nullptr;
    // Empty: the system clock.
    std::function<TDateTime()> Clock;
    // Null: the user picks a picture file through the port and gets a copy of it.
    TPhotoEditor* Photos = nullptr;

    TUserInterface& Ui() const { return Port != nullptr ? *Port : vorax::Ui(); }
    TDateTime Now() const { return Clock ? Clock() : vorax::Now(); }
    std::optional<std::filesystem::path> EditPhoto(const std::string& currentBase64) const;
};

} // namespace vorax
