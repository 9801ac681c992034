#pragma once

#include "forms/xm_edit_inputs.h"

#include <filesystem>
#include <string>

namespace vorax {

class TFrmXmEdit;
class TTemplateAWards;
struct TTemplateData;

// What the control hands to the preview page before every showing.
struct TPreviewInputs {
    TTemplateData* TemplateData = nullptr; // not owned
    TTemplateAWards* Awards = nullptr;     // not owned
    // The project editor: its whole-project check, its Hint and its submission events.
    TFrmXmEdit* Editor = nullptr; // not owned
    std::string BaseURL;
    std::string XMGUID;
    std::string RWGUID;
    std::string XMCheckCode;
    std::string XMASKNO;
    std::string XMYear;
    std::filesystem::path WorkFolder;
    TProjectStatus Status;
    // tjcommit as the server sent it, before IsTJEdit adjusted it.
    std::string ServerTjcommit;
    std::string IsTJEdit;
    bool LocalMode = false;
    // The control's: where the page's dialogs and requests report.
    TEditorContext Context;
};

} // namespace vorax
