#pragma once

#include <filesystem>
#include <string>

#include "forms/xm_edit_inputs.h"

namespace vorax {

// What the control knows of its project besides the models: the identifiers the page gave, the folders,
// the mode and the status texts. Texts are GBK.
struct TControlState {
    std::string BaseURL;
    std::string XMGUID;
    std::string RWGUID;
    std::string XMASKNO;
    std::string XMCheckCode;
    std::string XMYear;
    std::string AwardCode;
    std::string AskNoMiddle;
    // The private work folder, with a trailing separator; empty until a project is opened.
    std::filesystem::path WorkFolder;
    bool LocalMode = false;
    // The package file of local mode.
    std::filesystem::path XMPath;
    // Empty in server mode until the server's status answer arrives; all "N" in local mode.
    TProjectStatus Status{"", "", "", "", "", ""};
    std::string IsTJEdit;
    std::string ServerTjcommit;
    std::string Commit1Text;
    std::string Commit2Text;
    std::string UploadResult;
    bool SaveOnClose = false;

    // The program folder's "xm" copy of a server project.
    std::filesystem::path LocalPackagePath() const;
    // WorkFolder + AwardCode + separator.
    std::filesystem::path TemplateFolder() const;
    // What the project editor receives before it loads.
    TXmEditInputs EditorInputs() const;
};

// Year, award code and characters 5-8 of a 14-character ask number; other lengths change nothing.
void TakeAskNoParts(TControlState& state);
// "EDIT" in any letter case selects the recommending department's edit mode.
bool IsEditModeText(const std::string& isTJEdit);

} // namespace vorax
