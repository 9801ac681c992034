/*
 * Serves a two-step download. The look-up handlers check that a project's entry names a stored
 * file that exists and answer its file key. The download handlers take that key as scguid, find it
 * in the state's "files" map and send the bytes. Attachments and PDFs share one implementation at
 * each step, chosen by the list name or a flag.
 */
#include "download_handlers.h"

#include "project_access.h"
#include "server_context.h"

#include "base/files.h"
#include "base/text.h"

namespace vorax {

namespace {

// getattachfile and xmpreview: "1;scguid=" + the download key of a stored file.
void LookUpFile(TServerContext& context, const httplib::Request& req, httplib::Response& res, const char* list) {
    auto lock = context.State.Lock();
    std::string scguid;
    TProjectLookup found = LookupProjectWith(context.State, req, false, "scguid", scguid);
    if (found.Refusal != TRefusal::None)
        return Answer(res, found.Code({"-1", "-2", "-2", "-2", "-3"}));
    // list is either "attachments" or "pdfs", chosen by the two wrappers below.
    nlohmann::json* item = FindByScguid((*found.Project)[list], scguid);
    if (!item)
        return Answer(res, "-4");
    std::string key = item->value("fileKey", "");
    std::string stored = context.State.Doc()["files"].value(key, nlohmann::json::object()).value("stored", "");
    std::error_code ec;
    // -5 means the files map gives no stored name or no regular file exists under it.
    if (stored.empty() || !fs::is_regular_file(context.State.StoredPath(stored), ec))
        return Answer(res, "-5");
    Answer(res, "1;scguid=" + key);
}

void AttachLookUp(TServerContext& context, const httplib::Request& req, httplib::Response& res) {
    LookUpFile(context, req, res, "attachments");
}

void PdfLookUp(TServerContext& context, const httplib::Request& req, httplib::Response& res) {
    LookUpFile(context, req, res, "pdfs");
}

void Download(TServerContext& context, const httplib::Request& req, httplib::Response& res, bool attachments) {
    std::string body;
    {
        auto lock = context.State.Lock();
        const nlohmann::json& files = context.State.Doc()["files"];
        // The key is upper-cased before the look-up, so a lower-case key in the request finds an
        // entry stored in upper case.
        auto entry = files.find(UpperAscii(Param(req, "scguid")));
        // The kind must fit the endpoint: attachment downloads serve only "attachment" entries,
        // and document downloads serve only entries of any other kind.
        bool wanted = entry != files.end() && ((entry->value("kind", "") == "attachment") == attachments);
        std::error_code ec;
        if (!wanted || !fs::is_regular_file(context.State.StoredPath(entry->value("stored", "")), ec)) {
            res.status = 404;
            return Answer(res, "not found");
        }
        // The bytes are read while the lock is held, but the lock is released before the body is
        // moved into the response.
        body = ReadFileBytes(context.State.StoredPath(entry->value("stored", "")));
    }
    res.set_content(std::move(body), attachments ? "application/octet-stream" : "application/pdf");
}

void DownloadAttach(TServerContext& context, const httplib::Request& req, httplib::Response& res) {
    Download(context, req, res, true);
}

void DownloadDocument(TServerContext& context, const httplib::Request& req, httplib::Response& res) {
    Download(context, req, res, false);
}

} // namespace

void RegisterDownloadHandlers(httplib::Server& server, TServerContext& context) {
    server.Get("/daomodule/getattachfile.action", Bind(context, AttachLookUp));
    server.Get("/daomodule/xmpreview.action", Bind(context, PdfLookUp));
    server.Get("/daomodule/downloadfile.action", Bind(context, DownloadAttach));
    server.Get("/daomodule/downfile.action", Bind(context, DownloadDocument));
}

} // namespace vorax
