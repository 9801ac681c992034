#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vorax {

// How a photo column reaches its editor's photo dialog: given the column's current Base64 value, the
// dialog lets the user make a picture and returns the path of a picture file that the caller may delete,
// or nothing when the user cancels. Tests give their own answer.
class TPhotoEditor {
public:
    virtual ~TPhotoEditor() = default;
    virtual std::optional<std::filesystem::path> EditPhoto(const std::string& currentBase64) = 0;
};

} // namespace vorax
