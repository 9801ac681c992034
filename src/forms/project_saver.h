#pragma once

#include "forms/xm_edit_inputs.h"
#include "server/form_encoding.h"

namespace vorax {

class TTemplateAWards;
struct TTemplateData;

enum class TSaveOutcome { Failed, SavedLocally, Uploaded };

// The wait dialog's texts of the three steps (UTF-8); each page that saves says it in its own words.
struct TSaveTexts {
    const char* Saving = "正在保存数据文件，请等待.....";
    const char* UploadingData = "正在上传数据文件，请等待.....";
    const char* UploadingAttachments = "正在上传附件数据文件，请等待.....";
};

// The save of the project editor without its tree: writes every project file of the work folder; in
// server mode then posts the data file and the attachment index, and packs the work folder into the
// local project package. A refused or failed request ends the chain; the files stay saved locally.
TSaveOutcome SaveAndUpload(TTemplateData& data, const TTemplateAWards& awards, const TXmEditInputs& inputs,
                           const TSaveTexts& texts = {});

// The form fields of a server request: xmguid, xmpass, rwguid and, in edit mode, isedit.
void AddProjectKeys(TFormFields& fields, const TXmEditInputs& inputs, bool passBeforeTask);

} // namespace vorax
