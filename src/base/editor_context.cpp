#include "base/editor_context.h"

#include "base/guid.h"
#include "base/text.h"

#include <system_error>

namespace vorax {

namespace {

// Works on a copy: the caller deletes the file it gets, never the user's own picture.
std::optional<std::filesystem::path> ChoosePhotoCopy(TUserInterface& ui) {
    const std::optional<std::filesystem::path> chosen =
        ui.ChooseOpenFile({Gbk("选择照片"), Gbk("图片文件 (*.jpg *.jpeg *.png *.gif *.bmp)"), {}, {}});
    if (!chosen)
        return std::nullopt;
    const std::filesystem::path copy =
        std::filesystem::temp_directory_path() / (NewGuidText() + chosen->extension().string());
    std::error_code error;
    std::filesystem::copy_file(*chosen, copy, error);
    if (error)
        return std::nullopt;
    return copy;
}

} // namespace

std::optional<std::filesystem::path> TEditorContext::EditPhoto(const std::string& currentBase64) const {
    return Photos ? Photos->EditPhoto(currentBase64) : ChoosePhotoCopy(Ui());
}

} // namespace vorax
