/*
 * Handles whole-file uploads of attachments and PDFs. Upload holds the state lock while
 * CheckUpload picks the answer code. On "1", the file is written under a new stored name, an entry
 * with a new file key is added to the project's list, the "files" map records the stored name,
 * kind and filename, and the state is saved. Before that, earlier entries with the same scguid,
 * and for PDFs the same form location, are removed along with their stored files.
 */
#include "file_upload_handlers.h"

#include "project_access.h"
#include "server_context.h"

#include "base/crypto.h"
#include "base/files.h"
#include "base/text.h"

#include <cctype>

namespace vorax {

namespace {

enum class TUploadKind { Attachment, Pdf };

// The same rule as the block upload's counts: 1 to 15 ASCII digits.
bool IsDecimal(const std::string& text) {
    if (text.empty() || text.size() > 15)
        return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// The single file part of the request, whatever its field name.
const httplib::MultipartFormData* FilePart(const httplib::Request& req) {
    // Null when the request carries no file part or more than one.
    return req.files.size() == 1 ? &req.files.begin()->second : nullptr;
}

// Checks in the order the platform reports them; "1" when the upload may be stored.
std::string CheckUpload(TServerContext& context, const httplib::Request& req, TProjectLookup& found, TUploadKind kind) {
    bool complete = IsDecimal(Param(req, "filesize")) && !Param(req, "scguid").empty() && !Param(req, "md5").empty() &&
                    !Param(req, "filename").empty() && IsValidUtf8(Param(req, "filename")) &&
                    IsValidUtf8(Param(req, "fileds"));
    // Missing parameters are reported only when the project look-up itself passed, so a look-up
    // refusal takes precedence.
    if (found.Refusal == TRefusal::None && !complete)
        found.Refusal = TRefusal::MissingParams;
    if (found.Refusal != TRefusal::None)
        return found.Code({"-1", "-3", "-2", "-4", "-6"});
    const nlohmann::json& project = *found.Project;
    // With sbrecommit set to "Y", a closed project gets past the closed check, but IsEditable
    // still decides below.
    bool editMode = StatusValue(project, "sbrecommit") == "Y";
    // A closed project answers -9 for attachments but -11 for PDFs, because -9 is the PDF code for
    // a bad header.
    if (!editMode && IsClosed(project))
        return kind == TUploadKind::Attachment ? "-9" : "-11";
    if (!IsEditable(project))
        return "-5";
    const httplib::MultipartFormData* part = FilePart(req);
    if (!part || part->content.empty())
        return "-8";
    // The size is compared as decimal text, so a declared "0100" for 100 bytes fails with -7 even
    // though IsDecimal accepted it.
    if (std::to_string(part->content.size()) != Param(req, "filesize") ||
        !SameText(Md5Hex(part->content), Param(req, "md5")))
        return "-7";
    if (kind == TUploadKind::Pdf) {
        if (!StartsWith(part->content, "%PDF-"))
            return "-9";
        // The page limit defaults to 50 when the setting is absent.
        if (CountPdfPages(part->content) > context.State.Doc()["settings"].value("maxPdfPages", 50))
            return "-10";
    }
    return "1";
}

// Values are matched case-insensitively, and each removed entry takes its stored file and its
// "files" map entry with it.
void RemoveEntries(TServerContext& context, nlohmann::json& list, const char* key, const std::string& value) {
    for (auto it = list.begin(); it != list.end();) {
        if (SameText(it->value(key, ""), value)) {
            std::string fileKey = it->value("fileKey", "");
            context.State.RemoveStored(context.State.Doc()["files"][fileKey].value("stored", ""));
            context.State.Doc()["files"].erase(fileKey);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

void Upload(TServerContext& context, const httplib::Request& req, httplib::Response& res, TUploadKind kind) {
    auto lock = context.State.Lock();
    TProjectLookup found = LookupProject(context.State, req, true);
    std::string code = CheckUpload(context, req, found, kind);
    if (code != "1")
        return Answer(res, code);
    const std::string& content = FilePart(req)->content;
    std::string stored = context.State.NewStoredName(kind == TUploadKind::Pdf ? ".pdf" : ".bin");
    std::string fileKey = TServerState::NewFileKey();
    std::string filename = Param(req, "filename");
    // The entry's rwdocguid comes from the rwsort parameter, updatedate gets ".0" appended, and
    // md5 is stored as upper-case hex.
    nlohmann::json item = {{"scguid", Param(req, "scguid")},
                           {"rwdocguid", Param(req, "rwsort")},
                           {"filename", filename},
                           {"filetype", Param(req, "filetype")},
                           {"filesize", content.size()},
                           {"updatedate", NowText() + ".0"},
                           {"md5", UpperAscii(Md5Hex(content))},
                           {"fileKey", fileKey}};
    nlohmann::json& project = *found.Project;
    const char* list = kind == TUploadKind::Pdf ? "pdfs" : "attachments";
    if (!project[list].is_array())
        project[list] = nlohmann::json::array();
    // An upload with an scguid already listed replaces that entry.
    RemoveEntries(context, project[list], "scguid", Param(req, "scguid"));
    if (kind == TUploadKind::Attachment) {
        // A missing or non-numeric fid gives a sort order of 0.
        item["scsort"] = std::atoi(Param(req, "fid").c_str());
        item["des"] = Param(req, "fileds");
    } else {
        // One document per form location: a new import replaces the old one.
        RemoveEntries(context, project[list], "scsort", Param(req, "rwsort"));
        item["scsort"] = Param(req, "rwsort");
        std::size_t dot = filename.rfind('.');
        // The description is the filename without its last extension, so "report.v2.pdf" becomes
        // "report.v2".
        item["des"] = dot == std::string::npos ? filename : filename.substr(0, dot);
    }
    // The file is written first, so a failed write throws before the list or the files map gains
    // the new entry; any exception answers -1.
    try {
        WriteFileAtomic(context.State.StoredPath(stored), content);
        project[list].push_back(item);
        context.State.Doc()["files"][fileKey] = {
            {"stored", stored}, {"kind", kind == TUploadKind::Pdf ? "pdf" : "attachment"}, {"name", filename}};
        context.State.Save();
    } catch (const std::exception&) {
        return Answer(res, "-1");
    }
    Answer(res, "1");
}

void UploadAttachment(TServerContext& context, const httplib::Request& req, httplib::Response& res) {
    Upload(context, req, res, TUploadKind::Attachment);
}

void UploadPdf(TServerContext& context, const httplib::Request& req, httplib::Response& res) {
    Upload(context, req, res, TUploadKind::Pdf);
}

} // namespace

int CountPdfPages(const std::string& bytes) {
    int pages = 0;
    // Each "/Type" is followed past any whitespace, and a "/Page" there counts unless the next
    // byte is 's'. So "/Type /Page" counts, "/Type/Pages" does not, and a "/Page" ending the
    // buffer counts.
    for (std::size_t at = bytes.find("/Type"); at != std::string::npos; at = bytes.find("/Type", at + 5)) {
        std::size_t p = at + 5;
        while (p < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[p])))
            ++p;
        if (bytes.compare(p, 5, "/Page") == 0 && (p + 5 >= bytes.size() || bytes[p + 5] != 's'))
            ++pages;
    }
    return pages;
}

void RegisterFileUploadHandlers(httplib::Server& server, TServerContext& context) {
    server.Post("/daomodule/uploadxmattachfile.php", Bind(context, UploadAttachment));
    server.Post("/daomodule/uploadxmpdffile.php", Bind(context, UploadPdf));
}

} // namespace vorax
