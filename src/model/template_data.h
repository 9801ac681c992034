#pragma once

#include <memory>
#include <string>

#include "model/attach_file.h"
#include "model/attach_info.h"
#include "model/big_text.h"
#include "model/template_code.h"
#include "model/template_dataset.h"
#include "model/template_event.h"
#include "model/template_file.h"
#include "model/template_form.h"
#include "model/template_info.h"
#include "model/template_table.h"

namespace vorax {

// One award template with one project's data. Members die in reverse order, so the entries of
// DataSets go before the tables whose record sets they point to.
struct TTemplateData {
    TTemplateForms Forms;
    TTemplateInfo Info;
    TTemplateFiles Files;
    TTemplateCodes Codes;
    TTemplateTables Tables;
    TTemplateEvents Events;
    TTemplateDataSets DefaultDataSets;
    TTemplateDataSets DataSets;
    TAttachFileLists AttachFileLists;
    TBigTexts BigTexts;
    TAttachInfos AttachInfos;
    // The work folder holding the project file, with a trailing "/"; the template folder is
    // ProjectFolder + Info.AwardName + "/".
    std::string ProjectFolder;
};

// The project file and the templates loaded for it.
class TTemplateAWards : public TOwningList<TTemplateData> {
public:
    std::string ProjectName;
    std::string TemplateURL;
    std::string TemplateVersion;
    std::string TemplateUnit;
    std::string UseAward;
    std::string UseAwardCaption;
    std::string Usexmname;
    std::string UseTempGuid;
    std::string UseXmAskno;
    std::string UseYear;
    std::string XMGUID;
    std::string TemplatePassURL;
};

} // namespace vorax
