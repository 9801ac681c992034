/*
 * Gathers a template's settings in one flat record: the options read from main.xml plus values the
 * program fills in. Numeric members start at zero and IsCheckPro starts at false.
 */
#pragma once

#include <string>

#include "base/dates.h"

namespace vorax {

// The template's options (main.xml) and the values the program adds.
struct TTemplateInfo {
    std::string TemplateGuid;
    std::string AwardCaption;
    // Names the template's folder under ProjectFolder, and it is the value the project file lists
    // as FilePath for this template.
    std::string AwardName;
    std::string TemplateSaveAddress;
    std::string TemplateName;
    std::string TemplateVersion;
    TDateTime TemplateLastTime = 0;
    std::string TemplateAutoUpdateURL;
    std::string TemplateUploadURL;
    std::string TemplateWebURL;
    std::string TemplateEditPsd;
    std::string DesignVersion;
    std::string Depart;
    std::string Memo;
    bool IsCheckPro = false;
    std::string GetStandCodeURL;
    int BreakPointNum = 0;
    std::string TreeFilterValue;
    std::string AskNo;
    std::string CheckCode;
    int ProjectYear = 0;
    std::string XMVersion;
    std::string XMGUID;
    std::string TemplateAskNo;
    int AttachNo = 0;
    std::string IsTreeNodeVisible;
    std::string V_CODENAME;
    std::string V_TABLENAME;
    std::string V_COLUMNNAME;
    std::string TreeFilterApplied;
};

} // namespace vorax
