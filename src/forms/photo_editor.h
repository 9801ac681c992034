#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vorax {

// How a photo column reaches the photo editor: given the column's current Base64 value, the editor lets
// the user make a picture and returns the path of a picture file that the caller may delete, or nothing
// when the user cancels. Tests install their own answer.
class TPhotoEditor {
public:
    virtual ~TPhotoEditor() = default;
    virtual std::optional<std::filesystem::path> EditPhoto(const std::string& currentBase64) = 0;
};

// The process-wide editor. Until one is installed, the user picks a picture file through the port and a
// copy of it in the temporary folder is returned.
TPhotoEditor& PhotoEditor();
// Installs an editor (not owned); nullptr restores the default.
void SetPhotoEditor(TPhotoEditor* editor);

} // namespace vorax
