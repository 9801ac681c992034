/*
 * Derives where attachment copies go from the project's folder and award name, and reads the
 * IsTJEdit flag.
 */
#include "documents/attach_page_inputs.h"

#include "base/files.h"
#include "base/text.h"
#include "model/template_data.h"

namespace vorax {

std::filesystem::path AttachmentFolder(const TTemplateData& data) {
    return GbkPath(Trim(data.ProjectFolder)) / GbkPath(Trim(data.Info.AwardName)) / "attachment";
}

std::optional<std::filesystem::path> AttachedCopyPath(const TTemplateData& data, const std::string& saveName) {
    const std::string name = Utf8(Trim(saveName));
    if (name.empty() || PlainFileName(name) != name)
        return std::nullopt;
    return AttachmentFolder(data) / name;
}

bool SendsIsEdit(const std::string& isTJEdit) {
    // The comparison ignores ASCII case, so "edit" and "Edit" both count.
    return UpperAscii(isTJEdit) == "EDIT";
}

} // namespace vorax
