/*
 * Carries out the big-text page's actions on one form's PDF document. Form finds the form by its
 * upper-cased name, Record finds its document by the form's WordLocation, and LocalCopy names the
 * PDF kept in the template folder. DownloadTemplate copies the form's Word template to a place the
 * user picks. ImportPdf checks a picked file's header, hash and size, then fills a new or existing
 * record. It uploads the file unless in local mode, copies it into the template folder and only
 * then adds a new record to the model.
 */
#include "documents/big_text_actions.h"

#include "base/files.h"
#include "base/guid.h"
#include "base/text.h"
#include "base/user_interface.h"
#include "model/template_data.h"
#include "server/endpoints.h"
#include "server/up_and_load.h"

namespace vorax {

namespace fs = std::filesystem;

const TTemplateForm* TBigTextActions::Form() const {
    return Data().Forms.Find(FIn.FormName);
}

TBigText* TBigTextActions::Record() const {
    const TTemplateForm* form = Form();
    // Without a form there is no record.
    return form ? Data().BigTexts.Find(form->WordLocation) : nullptr;
}

std::optional<fs::path> TBigTextActions::LocalCopy() const {
    try {
        // A caption of " Report " gives "Report.Pdf". When SafeJoin throws TFileError, there is no
        // copy.
        return SafeJoin(FIn.TemplateFolder, Utf8(Trim(FIn.Caption) + ".Pdf"));
    } catch (const TFileError&) {
        return std::nullopt;
    }
}

void TBigTextActions::DownloadTemplate() {
    TFileChoice choice;
    choice.Title = Gbk("下载填写模板");
    choice.Filter = Gbk("WORD文档 (*.DOC *.doc)");
    // The suggested name is the trimmed caption followed by the ask number.
    choice.FileName = Trim(FIn.Caption) + FIn.XMASKNO;
    std::optional<fs::path> target = FIn.Context.Ui().ChooseSaveFile(choice);
    if (!target)
        return;
    // A name typed without an extension gets ".DOC"; one with any extension keeps it.
    if (!target->has_extension())
        *target += ".DOC";
    // Only the last component of BookMark is looked up, without regard to case.
    const std::optional<fs::path> source = FindIgnoringCase(FIn.TemplateFolder, Utf8(PlainFileName(FIn.BookMark)));
    // An empty BookMark is reported as missing, whatever the lookup returned.
    if (FIn.BookMark.empty() || !source) {
        ShowMessageBox(FIn.Context.Ui(),
                       Gbk("本表的WORD填写模板“") + FIn.BookMark + Gbk("”不在模板文件夹中，请更新申报模板后重试！"),
                       Gbk("提示"));
        return;
    }
    try {
        CopyFileReplacing(*source, *target);
    } catch (const TFileError&) {
        ShowMessageBox(FIn.Context.Ui(),
                       Gbk("WORD模板无法保存到") + PathToGbk(*target) + Gbk("，请检查文件夹权限或选择其他位置！"),
                       Gbk("提示"));
        return;
    }
    const std::string question =
        "\n\r" + Gbk("下载WORD模板成功!\n\r保存路径为：") + PathToGbk(*target) + "\n\r" + Gbk("是否打开下载WORD模板?");
    if (ShowMessageBox(FIn.Context.Ui(), question, Gbk("提示"), TMsgButtons::YesNo) == TMsgResult::Yes)
        FIn.Context.Ui().OpenWithDefaultProgram(PathToGbk(*target));
}

bool TBigTextActions::ImportPdf(const fs::path& picked) {
    const TTemplateForm* form = Form();
    if (!form)
        return false;
    if (!IsPdfFile(picked)) {
        ShowMessageBox(FIn.Context.Ui(), Gbk("所选文件不是PDF文件，请选择由WORD填写模板转换成的PDF文件！"),
                       Gbk("提示："));
        return false;
    }
    const std::string md5 = FileMD5(picked);
    std::error_code ec;
    const auto size = fs::file_size(picked, ec);
    // An empty hash or a size error both mean the file could not be read.
    if (md5.empty() || ec) {
        ShowMessageBox(FIn.Context.Ui(), Gbk("所选文件无法读取，请检查文件是否存在及读取权限！"), Gbk("提示："));
        return false;
    }
    // With MAXFileSize 2048 and "N", files up to 2,097,152 bytes pass.
    if (!BigTextSizeAllowed(size, form->MAXFileSize, FIn.sbnotuploadsize)) {
        ShowMessageBox(FIn.Context.Ui(),
                       Gbk("您选择的文件大小超过了上传文件的最大限制") + std::to_string(form->MAXFileSize) +
                           Gbk("KB，请重新选择文件！"),
                       Gbk("提示："));
        return false;
    }
    TBigText* existing = Data().BigTexts.Find(form->WordLocation);
    // A new record is owned here until the end. If the upload or the copy fails, it is dropped and
    // the model is unchanged.
    std::unique_ptr<TBigText> fresh;
    if (!existing) {
        fresh = std::make_unique<TBigText>();
        fresh->bigTextGuid = NewGuidText();
        fresh->LocationID = form->WordLocation;
        fresh->FileName = form->ImportFileName;
        fresh->FileType = "PDF";
        fresh->Memo = FIn.Caption;
        fresh->FormName = form->FormName;
        fresh->AttachID = form->AttachID;
    }
    // An existing record is changed in place, so its time, size and hash are already updated when
    // a later step fails.
    TBigText& record = existing ? *existing : *fresh;
    record.LastTime = FIn.Context.Now();
    // Sizes above INT32_MAX bytes are clamped to it.
    record.FileSize = static_cast<int>(std::min<std::uintmax_t>(size, INT32_MAX));
    record.MD5 = md5;
    // In server mode a failed upload stops the import before anything is copied.
    if (!FIn.LocalMode && !Upload(picked, record))
        return false;
    const std::optional<fs::path> copy = LocalCopy();
    try {
        // A missing copy name is treated like a failed copy, with the same message.
        if (!copy)
            throw TFileError("no local copy name");
        CopyFileReplacing(picked, *copy);
    } catch (const TFileError&) {
        ShowMessageBox(FIn.Context.Ui(), Gbk("PDF文件无法保存到项目文件夹，请检查磁盘空间和文件夹权限后重新导入！"),
                       Gbk("提示："));
        return false;
    }
    if (fresh)
        Data().BigTexts.Add(std::move(fresh));
    ShowMessageBox(FIn.Context.Ui(), Gbk("导入填写内容成功！"), Gbk("提示："));
    return true;
}

bool TBigTextActions::Upload(const fs::path& picked, const TBigText& record) {
    // Blanks in the file name become "+" after the conversion by Utf8.
    const std::string url = ComposeUrl(FIn.BaseURL, TEndpoint::UploadPdf,
                                       {{"xmguid", FIn.XMGUID},
                                        {"rwguid", FIn.RWGUID},
                                        {"xmpass", FIn.XMCheckCode},
                                        {"rwsort", record.LocationID},
                                        {"scguid", record.bigTextGuid},
                                        {"md5", record.MD5},
                                        {"filetype", record.FileType},
                                        {"filesize", std::to_string(record.FileSize)},
                                        {"filename", PercentEncodeName(Utf8(record.FileName), true)}});
    TUpAndLoad transfer(FIn.Context);
    transfer.BaseURL = FIn.BaseURL;
    // Only the answer "1" counts as uploaded.
    return transfer.UploadFile(url, picked, TUploadKind::Pdf) == "1";
}

} // namespace vorax
