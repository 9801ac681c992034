// The steps of the start-up that run after the project loaded: the recommendation opinion and the
// document and attachment lists.
#include "control/startup_sync.h"

#include <pugixml.hpp>

#include "base/files.h"
#include "base/text.h"
#include "model/analyze_template_attachment.h"
#include "model/analyze_template_big_texts.h"
#include "model/template_data.h"
#include "server/diagnostic_log.h"
#include "server/net_url_jk.h"
#include "server/url_data_jk.h"

namespace vorax {

namespace {

void Log(const char* utf8Text, const std::string& value) {
    WriteLog(Gbk(utf8Text) + value);
}

// The text of the root's child TJ_COMMITTEXT; nothing when the answer holds none.
std::optional<std::string> CommitText(const std::string& answer) {
    pugi::xml_document document;
    if (!document.load_buffer(answer.data(), answer.size(), pugi::parse_default, pugi::encoding_latin1))
        return std::nullopt;
    for (const pugi::xml_node child : document.document_element().children())
        if (UpperAscii(child.name()) == "TJ_COMMITTEXT")
            return std::string(child.text().get());
    return std::nullopt;
}

} // namespace

void TStartupSync::GetTJCommitText(TTemplateData& data) {
    const std::string url = ComposeUrl(FState.BaseURL, TEndpoint::CommitText, ProjectQuery(false));
    const std::string answer = TNetUrlJK(FContext).GetUrlText(url, true);
    if (answer.size() <= 2)
        return;
    // An answer without the opinion's element carries no opinion.
    const std::optional<std::string> text = CommitText(answer);
    TTemplateDataSet* entry = data.DataSets.Find("T_YJ_RECOMADV");
    if (!text || !entry || !entry->RecordSet)
        return;
    TMemDataSet& records = *entry->RecordSet;
    if (!records.Active())
        records.Open();
    if (UpperAscii(*text) == "NULL")
        return;
    records.Edit();
    records.FieldByName("XX_RECOMADV").SetAsString(*text);
    records.Post();
}

void TStartupSync::UpdateAttachpdfDataXml(TTemplateData& data) {
    const TQuery query = ProjectQuery(false);
    const std::string pdfUrl = ComposeUrl(FState.BaseURL, TEndpoint::PdfList, query);
    Log("获取DATA.XML数据 strurl=", pdfUrl);
    const TUrlDataJK fetch(FContext);
    const auto pdfFile = fetch.UpdateAttachDataXML(pdfUrl, FState.AwardCode, FState.WorkFolder, TAttachListKind::Pdfs);
    const std::string pdfPath = PathToGbk(pdfFile);
    Log("获取PDF数据数据 保存文件名strfile=", pdfPath);
    // A list the server refused leaves no file: reading it fails and ends Init with a failure result.
    const std::string pdfs = ReadFileBytes(pdfFile);
    Log("TemplateFile.LoadFromFile(strfile)=", pdfPath);
    TAnalyzeTemplateBigTexts::AnalyzePdfURLS(pdfs, data);
    Log("解析PDF文件 AnalyzePdfURLS strfile =", pdfPath);
    const std::string attachUrl = ComposeUrl(FState.BaseURL, TEndpoint::AttachList, query);
    const auto attachFile =
        fetch.UpdateAttachDataXML(attachUrl, FState.AwardCode, FState.WorkFolder, TAttachListKind::Attachments);
    Log("获取附件数据 Astrurl =", attachUrl);
    const std::string attachments = ReadFileBytes(attachFile);
    Log("解析附件数据 strfile =", PathToGbk(attachFile));
    TAnalyzeTemplateAttachment::ReadServerAttachList(attachments, data.AttachFileLists, data.AttachInfos);
    Log("解析附件数据成功", {});
}

} // namespace vorax
