/*
 * Carries out the preview page's server work from the inputs the control hands over: the
 * whole-project check, saving and uploading the project, the commit or withdraw request, the PDF
 * generation request, and the query URL for a finished PDF. Each request sends the project GUID,
 * check code and task GUID taken from TPreviewInputs and is built against BaseURL with ComposeUrl.
 * Answers come back either as trimmed text or as key/value pairs, and a refused PDF request is
 * shown through the context's UI before it is returned. The inputs are held by reference, so they
 * must outlive the actions object.
 */
#include "documents/preview_actions.h"

#include "base/files.h"
#include "base/text.h"
#include "base/user_interface.h"
#include "documents/file_key_answer.h"
#include "forms/data_check.h"
#include "forms/frm_xm_edit.h"
#include "forms/project_saver.h"
#include "model/template_data.h"
#include "server/endpoints.h"
#include "server/key_values_fh.h"
#include "server/net_url_jk.h"

namespace vorax {

// Without an editor no check runs, so the result is empty, which callers read the same as a passed
// check.
std::string TPreviewActions::CheckProject() const {
    return FIn.Editor ? Trim(FIn.Editor->checkXmData()) : std::string();
}

bool TPreviewActions::SaveAndUpload() const {
    TDataCheck stamp;
    // The stamp is written into the project's info before saving, so the saved and uploaded data
    // carries the stamp computed from the check code and year.
    Data().Info.XMVersion = stamp.MakeVersionStamp(Data(), FIn.XMCheckCode, FIn.XMYear);
    TXmEditInputs save;
    // The trailing empty element makes the folder path end with a separator.
    save.ProjectFolder = GbkPath(Data().ProjectFolder) / GbkPath(Data().Info.AwardName) / "";
    save.BaseURL = FIn.BaseURL;
    save.xmguid = FIn.XMGUID;
    save.xmpass = FIn.XMCheckCode;
    save.rwguid = FIn.RWGUID;
    save.LocalMode = FIn.LocalMode;
    save.Context = FIn.Context;
    TSaveTexts texts;
    texts.Saving = "正在保存文件，请等待.....";
    texts.UploadingData = "正在上传文件，请等待.....";
    texts.UploadingAttachments = "正在上传附件文件，请等待.....";
    // Only TSaveOutcome::Uploaded counts as success; every other outcome gives false.
    return vorax::SaveAndUpload(Data(), *FIn.Awards, save, texts) == TSaveOutcome::Uploaded;
}

// The answer is posted as a form and returned trimmed, with its meaning left to the caller.
std::string TPreviewActions::Commit(const std::string& state) const {
    const TFormFields fields{
        {"xmguid", FIn.XMGUID}, {"xmpass", FIn.XMCheckCode}, {"state", state}, {"rwguid", FIn.RWGUID}};
    return Trim(
        TNetUrlJK(FIn.Context).PostUrlForm(ComposeUrl(FIn.BaseURL, TEndpoint::Commit), fields, TPostKind::Commit));
}

TPdfRequest TPreviewActions::RequestPdf(const std::string& kind) const {
    const std::string answer =
        TNetUrlJK(FIn.Context)
            .GetUrlText(
                ComposeUrl(
                    FIn.BaseURL, TEndpoint::CreatePdf,
                    {{"xmguid", FIn.XMGUID}, {"xmpass", FIn.XMCheckCode}, {"rwguid", FIn.RWGUID}, {"type", kind}}),
                false);
    TKeyValuesFH values;
    values.Load(answer);
    TPdfRequest request{values.Value("state"), values.Value("date"), values.Value("outtime")};
    // An empty outtime becomes "30", so the throttling message always names a wait.
    if (request.OutTime.empty())
        request.OutTime = "30";
    // State "-6" is throttling, and its message names the earlier request's date and the wait. "1"
    // and "-7" pass silently. Any other state shows the text for its code or the generic text:
    // "-3" shows the check-code message, and an unlisted "-9" shows the generic one.
    if (request.State == "-6")
        ShowMessageBox(FIn.Context.Ui(),
                       Gbk("操作过于频繁,您于") + request.Date + Gbk("提交了生成PDF请求，请于") + request.OutTime +
                           Gbk("分钟后再次提交创建请求！"),
                       Gbk("提示"));
    else if (request.State != "1" && request.State != "-7")
        ShowMessageBox(FIn.Context.Ui(),
                       Gbk(CodeText({{"-1", "参数为空！"},
                                     {"-2", "项目为空！"},
                                     {"-3", "验证码错误！"},
                                     {"-4", "任务不存在！"},
                                     {"-5", "项目推荐书定义对象不存在！"},
                                     {"-8", "请先填写项目内容并保存后再生成！"}},
                                    request.State, "提交生成PDF请求出错！")),
                       Gbk("提示"));
    // The request is returned whatever its state, so the caller decides what to do next.
    return request;
}

TPdfJob TPreviewActions::Job(const std::string& kind) const {
    return {FIn.BaseURL, FIn.XMGUID, FIn.XMCheckCode, FIn.RWGUID, kind};
}

// Builds the Complete endpoint URL from a job made by Job, with the same four parameters as the
// PDF request.
std::string CompleteUrl(const TPdfJob& job) {
    return ComposeUrl(
        job.BaseURL, TEndpoint::Complete,
        {{"xmguid", job.XMGUID}, {"xmpass", job.XMCheckCode}, {"rwguid", job.RWGUID}, {"type", job.Kind}});
}

} // namespace vorax
