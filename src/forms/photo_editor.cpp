/*
 * Supplies the process-wide photo editor: one installed through SetPhotoEditor, or else a default
 * that lets the user pick a picture file and returns a copy of it in the temporary folder. The
 * copy is named with a new GUID and keeps the original extension, so the caller can delete it
 * freely.
 */
#include "forms/photo_editor.h"

#include <system_error>

#include "base/files.h"
#include "base/guid.h"
#include "base/text.h"
#include "base/user_interface.h"

namespace vorax {

namespace {

// Works on a copy: the caller deletes the file it gets, never the user's own picture.
class TChooseFileEditor : public TPhotoEditor {
public:
    // The current Base64 value is ignored: the user always starts from a newly chosen file.
    std::optional<std::filesystem::path> EditPhoto(const std::string&) override {
        const std::optional<std::filesystem::path> chosen =
            Ui().ChooseOpenFile({Gbk("选择照片"), Gbk("图片文件 (*.jpg *.jpeg *.png *.gif *.bmp)"), {}, {}});
        if (!chosen)
            return std::nullopt;
        const std::filesystem::path copy =
            std::filesystem::temp_directory_path() / (NewGuidText() + chosen->extension().string());
        std::error_code error;
        std::filesystem::copy_file(*chosen, copy, error);
        // A copy that fails is reported like a cancel, as no path.
        if (error)
            return std::nullopt;
        return copy;
    }
};

TChooseFileEditor gDefaultEditor;
TPhotoEditor* gEditor = nullptr;

} // namespace

TPhotoEditor& PhotoEditor() {
    // Falls back to the default whenever no editor is installed or nullptr was set.
    return gEditor ? *gEditor : gDefaultEditor;
}

void SetPhotoEditor(TPhotoEditor* editor) {
    gEditor = editor;
}

} // namespace vorax
