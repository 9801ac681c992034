/*
 * Works with a record's material files on the server: it builds the upload address, uploads a
 * file, deletes the server copy and fetches a copy to preview. Each function reads the base URL,
 * identifiers, pass and context from TXmEditInputs. LocalMode skips the server for delete and
 * preview. An upload passes MaterialUploadUrl's address to TUpAndLoad::UploadFile. A preview first
 * asks AttachFileInfo for the server's scguid, then downloads with that value.
 */
#include "forms/record_materials.h"

#include "base/files.h"
#include "base/text.h"
#include "base/user_interface.h"
#include "server/key_values_fh.h"
#include "server/net_url_jk.h"
#include "server/up_and_load.h"

namespace vorax {

namespace {

// Text after the last dot, or empty when there is none: "a.tar.gz" gives "gz" and "readme" gives
// "".
std::string Extension(const std::string& fileName) {
    const auto dot = fileName.rfind('.');
    return dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
}

// The last `count` characters, or the whole text when it is not longer: ("plan.doc", 4) gives
// ".doc" and ("ab", 4) gives "ab".
std::string LastChars(const std::string& text, std::size_t count) {
    return text.size() > count ? text.substr(text.size() - count) : text;
}

} // namespace

std::string MaterialUploadUrl(const TXmEditInputs& inputs, const TMaterialFile& file, int sortValue) {
    std::error_code ec;
    // The error_code overload keeps a missing or unreadable file from throwing; such a file is
    // reported with filesize 0.
    const auto size = std::filesystem::file_size(file.FilePath, ec);
    // rwsort carries only the first character of AttachSort, and an empty AttachSort sends an
    // empty value.
    TQuery query{{"xmguid", inputs.xmguid},
                 {"rwguid", inputs.rwguid},
                 {"xmpass", inputs.xmpass},
                 {"rwsort", file.AttachSort.substr(0, 1)},
                 {"scguid", file.FileGuid},
                 {"md5", FileMD5(file.FilePath)},
                 {"filetype", Extension(file.FileName)},
                 {"filesize", std::to_string(ec ? 0 : size)}};
    // isedit is added only in edit mode, before filename, so the other parameters keep their
    // order.
    if (inputs.EditMode())
        query.emplace_back("isedit", inputs.isedit);
    // Only the file name and the description are converted to UTF-8 and percent-encoded; the other
    // values go to ComposeUrl as they are.
    query.emplace_back("filename", PercentEncode(Utf8(file.FileName)));
    query.emplace_back("fid", std::to_string(sortValue));
    query.emplace_back("fileds", PercentEncode(Utf8(file.Description)));
    return ComposeUrl(inputs.BaseURL, TEndpoint::UploadAttach, query);
}

std::string UploadMaterial(const TXmEditInputs& inputs, const TMaterialFile& file, int sortValue) {
    try {
        TUpAndLoad transfer(inputs.Context);
        transfer.QuietFlag = inputs.Status.sbrecommit;
        transfer.BaseURL = inputs.BaseURL;
        std::string answer =
            transfer.UploadFile(MaterialUploadUrl(inputs, file, sortValue), file.FilePath, TUploadKind::Attachment);
        // "-5" counts as success only while sbrecommit is "Y"; otherwise it goes back to the
        // caller unchanged.
        if (answer == "-5" && inputs.Status.sbrecommit == "Y")
            answer = "1";
        // Only "1" brings the success message; any other answer is returned without a message
        // here.
        if (answer == "1")
            ShowMessageBox(inputs.Context.Ui(), Gbk("附件上传成功！"), Gbk("提示："));
        return answer;
    } catch (const std::exception&) {
        ShowMessageBox(inputs.Context.Ui(), Gbk("附件上传出现错误！"), Gbk("提示："));
        return "-1";
    }
}

bool DeleteServerMaterial(const TXmEditInputs& inputs, const std::string& fileGuid) {
    // In local mode there is no server copy, so the delete reports success without a request.
    if (inputs.LocalMode)
        return true;
    TFormFields fields{
        {"xmguid", inputs.xmguid}, {"scguid", fileGuid}, {"xmpass", inputs.xmpass}, {"rwguid", inputs.rwguid}};
    if (inputs.EditMode())
        fields.emplace_back("isedit", inputs.isedit);
    const std::string result =
        TNetUrlJK(inputs.Context)
            .PostUrlForm(ComposeUrl(inputs.BaseURL, TEndpoint::DeleteAttach), fields, TPostKind::DeleteAttach);
    // The server answers "1" and "-7" both count as done; any other text, empty included, gives
    // false.
    return result == "1" || result == "-7";
}

std::optional<std::filesystem::path> FetchMaterialPreview(const TXmEditInputs& inputs, const std::string& fileGuid,
                                                          const std::string& fileName) {
    // The wait indicator stays in a local for the rest of the function, through both the local and
    // the server branch.
    auto wait = inputs.Context.Ui().ShowWait(Gbk("正在下载预览版文件，请等待....."), TOwner::Control);
    if (inputs.LocalMode) {
        // The local name is the guid plus the last four characters of the name: "ab12" with
        // "plan.doc" gives "ab12.doc".
        const std::string name = PlainFileName(fileGuid + LastChars(fileName, 4));
        // An empty name skips the lookup, and the file is searched in the attachment subfolder
        // ignoring case.
        const auto copy =
            name.empty() ? std::nullopt : FindIgnoringCase(inputs.ProjectFolder / "attachment", Utf8(name));
        if (!copy)
            ShowMessageBox(inputs.Context.Ui(), Gbk("预览的文件不存在!"), Gbk("提示"));
        return copy;
    }
    TKeyValuesFH answer;
    answer.Load(
        TNetUrlJK(inputs.Context)
            .GetUrlText(ComposeUrl(inputs.BaseURL, TEndpoint::AttachFileInfo,
                                   {{"xmguid", inputs.xmguid}, {"xmpass", inputs.xmpass}, {"scguid", fileGuid}}),
                        false));
    // The downloaded name is the guid, a dot and the last three characters: "ab12" with "plan.doc"
    // gives "ab12.doc".
    const std::string target = PlainFileName(fileGuid + "." + LastChars(fileName, 3));
    if (answer.Item(0) != "1" || target.empty()) {
        ShowMessageBox(inputs.Context.Ui(), Gbk("下载附件出错，请检查网络连接或者尝试重新下载！"), Gbk("提示："));
        return std::nullopt;
    }
    // The copy is saved two folder levels above ProjectFolder, under the GbkPath form of the name.
    const std::filesystem::path file = inputs.ProjectFolder.parent_path().parent_path() / GbkPath(target);
    // The download uses the scguid from the server's answer, not the fileGuid it was given.
    const std::string url = ComposeUrl(inputs.BaseURL, TEndpoint::DownloadFile, {{"scguid", answer.Value("scguid")}});
    // A download answer other than "1" gives nothing, and no message is shown here.
    if (TUpAndLoad(inputs.Context).DownloadFile(url, file, TDownloadKind::Attachment) != "1")
        return std::nullopt;
    return file;
}

} // namespace vorax
