#pragma once

#include "forms/xm_edit_inputs.h"

#include <filesystem>
#include <optional>
#include <string>

namespace vorax {

struct TTemplateData;

// What the control hands to the attachment page every time it shows it.
struct TAttachPageInputs {
    TTemplateData* TemplateData = nullptr; // not owned
    std::string BaseURL;
    std::string XMGUID;
    std::string RWGUID;
    std::string XMCheckCode;
    std::filesystem::path WorkFolder;
    TProjectStatus Status;
    std::string IsTJEdit;
    bool LocalMode = false;
    // The control's: where the page's dialogs and requests report.
    TEditorContext Context;
};

// The template folder's "attachment" subfolder, where attached files are copied.
std::filesystem::path AttachmentFolder(const TTemplateData& data);
// The copy of an attached file: the attachment folder + its save name (GBK). Nothing when the name
// is not a plain file name, so that a name from an index or an answer never leaves the folder.
std::optional<std::filesystem::path> AttachedCopyPath(const TTemplateData& data, const std::string& saveName);
// True when IsTJEdit asks the server for the recommending department's edit mode.
bool SendsIsEdit(const std::string& isTJEdit);

} // namespace vorax
