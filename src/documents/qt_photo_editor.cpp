#include "documents/qt_photo_editor.h"

#include "base/crypto.h"
#include "documents/form_photo_edit.h"

#include <stdexcept>

namespace vorax {

std::optional<std::filesystem::path> TQtPhotoEditor::EditPhoto(const std::string& currentBase64) {
    QByteArray picture;
    try {
        const std::string bytes = Base64Decode(currentBase64);
        picture = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    } catch (const std::invalid_argument&) {
        // A damaged stored value: the user starts from an empty picture area.
    }
    return vorax::EditPhoto(picture, FParent);
}

} // namespace vorax
