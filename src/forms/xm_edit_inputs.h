#pragma once

#include <filesystem>
#include <string>

#include "base/editor_context.h"

namespace vorax {

// The project's status texts as the server gives them ("Y"/"N"); all "N" in local mode.
struct TProjectStatus {
    std::string xmiscommit = "N";
    std::string tjcommit = "N";
    std::string comtrol = "N";
    std::string sbrecommit = "N";
    std::string sbnotuploadsize = "N";
    std::string sbnotcommittime = "N";
};

// The edit rule shared by the editor's pages.
bool IsProjectEditable(const TProjectStatus& status);

// What the editor control sets on the project editor before loading it.
struct TXmEditInputs {
    // The work folder holding the project file, with a trailing separator.
    std::filesystem::path ProjectFolder;
    std::string BaseURL;
    std::string xmguid;
    std::string xmpass;
    std::string rwguid;
    std::string AskNo;
    std::string XMYear;
    std::string AwardCode;
    // Characters 5-8 of the ask number.
    std::string AskNoMiddle;
    bool LocalMode = false;
    // "EDIT" selects the requests of the recommending department's edit mode.
    std::string isedit;
    TProjectStatus Status;
    // Where the dialogs of the requests and saves made with these inputs go.
    TEditorContext Context;

    bool EditMode() const { return isedit == "EDIT"; }
};

// Characters 5-8 of an ask number (fewer when it is shorter).
std::string UnitCodeOf(const std::string& askNo);

} // namespace vorax
