/*
 * Saves a project: first locally through TBuildMain, then, unless in local mode, it posts data.xml
 * and AttachmentData.xml and packs the work folder. The steps run in order and stop at the first
 * failure. Only a failed local save returns Failed; any later failure still returns SavedLocally,
 * and only a full run returns Uploaded. A wait indicator shows the step in progress.
 */
#include "forms/project_saver.h"

#include "base/files.h"
#include "base/text.h"
#include "base/user_interface.h"
#include "model/build_data_file.h"
#include "model/build_main.h"
#include "server/net_url_jk.h"

namespace vorax {

namespace {

// Posts one file of the template folder as the "xml" field; the server's result code.
std::string PostFile(const TXmEditInputs& inputs, TEndpoint endpoint, TPostKind kind, const char* fileName,
                     bool passBeforeTask) {
    // Matches the file name ignoring case; a missing file gives "-1", which no caller takes as
    // success ("1").
    const auto file = FindIgnoringCase(inputs.ProjectFolder, fileName);
    if (!file)
        return "-1";
    TFormFields fields;
    AddProjectKeys(fields, inputs, passBeforeTask);
    fields.emplace_back("xml", XmlBody(ReadFileBytes(*file)));
    return TNetUrlJK(inputs.Context).PostUrlForm(ComposeUrl(inputs.BaseURL, endpoint), fields, kind);
}

} // namespace

void AddProjectKeys(TFormFields& fields, const TXmEditInputs& inputs, bool passBeforeTask) {
    fields.emplace_back("xmguid", inputs.xmguid);
    // The flag only changes the order of xmpass and rwguid: the data post passes true, the
    // attachment list false.
    if (passBeforeTask) {
        fields.emplace_back("xmpass", inputs.xmpass);
        fields.emplace_back("rwguid", inputs.rwguid);
    } else {
        fields.emplace_back("rwguid", inputs.rwguid);
        fields.emplace_back("xmpass", inputs.xmpass);
    }
    // isedit is sent only in edit mode.
    if (inputs.EditMode())
        fields.emplace_back("isedit", inputs.isedit);
}

TSaveOutcome SaveAndUpload(TTemplateData& data, const TTemplateAWards& awards, const TXmEditInputs& inputs,
                           const TSaveTexts& texts) {
    auto wait = inputs.Context.Ui().ShowWait(Gbk(texts.Saving), TOwner::Control);
    if (!TBuildMain(inputs.Context).SaveProject(data, awards))
        return TSaveOutcome::Failed;
    if (inputs.LocalMode)
        return TSaveOutcome::SavedLocally;
    if (wait)
        wait->SetMessage(Gbk(texts.UploadingData));
    if (PostFile(inputs, TEndpoint::SaveData, TPostKind::SaveData, "data.xml", true) != "1")
        return TSaveOutcome::SavedLocally;
    if (wait)
        wait->SetMessage(Gbk(texts.UploadingAttachments));
    if (PostFile(inputs, TEndpoint::SaveAttachList, TPostKind::SaveAttachList, "AttachmentData.xml", false) != "1")
        return TSaveOutcome::SavedLocally;
    const fs::path package = TBuildDataFile::LocalPackagePath(inputs.xmguid, inputs.rwguid);
    std::error_code ec;
    // Errors in creating the package folder are ignored here; they surface as a failed pack below.
    fs::create_directories(package.parent_path(), ec);
    // An empty result from PackWorkFolder counts as a failed pack.
    if (TBuildDataFile(inputs.Context).PackWorkFolder(GbkPath(data.ProjectFolder), package).empty())
        return TSaveOutcome::SavedLocally;
    return TSaveOutcome::Uploaded;
}

} // namespace vorax
