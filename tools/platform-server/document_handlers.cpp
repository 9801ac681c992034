/*
 * Serves the attachment and PDF lists, saves the client's attachment index, and deletes
 * attachments. Every handler holds the state lock for the whole request and resolves the project
 * through LookupProject, turning a refusal into a handler-specific code. Reading a list needs no
 * edit check, while saving the index or deleting requires IsEditable.
 */
#include "document_handlers.h"

#include "list_answers.h"
#include "project_access.h"
#include "server_context.h"

#include "base/text.h"

#include <pugixml.hpp>

namespace vorax {

namespace {

// These are the five codes handed to TProjectLookup::Code for the refusal kinds; both lists and
// the index save share them.
const TRefusalCodes kListCodes = {"-1", "-2", "-2", "-2", "-3"};

void AttachList(TServerContext& context, const httplib::Request& req, httplib::Response& res) {
    auto lock = context.State.Lock();
    TProjectLookup found = LookupProject(context.State, req, true);
    if (found.Refusal != TRefusal::None)
        return Answer(res, found.Code(kListCodes));
    Answer(res, AttachListXml(*found.Project));
}

void PdfList(TServerContext& context, const httplib::Request& req, httplib::Response& res) {
    auto lock = context.State.Lock();
    TProjectLookup found = LookupProject(context.State, req, true);
    if (found.Refusal != TRefusal::None)
        return Answer(res, found.Code(kListCodes));
    Answer(res, PdfListXml(*found.Project));
}

// The client's index carries the order and descriptions the user chose; files themselves only
// arrive by upload, so entries the server does not hold are ignored.
void SaveAttachList(TServerContext& context, const httplib::Request& req, httplib::Response& res) {
    auto lock = context.State.Lock();
    std::string xml;
    // Besides resolving the project, LookupProjectWith reads the "xml" parameter into xml.
    TProjectLookup found = LookupProjectWith(context.State, req, true, "xml", xml);
    if (found.Refusal != TRefusal::None)
        return Answer(res, found.Code(kListCodes));
    if (!IsEditable(*found.Project))
        return Answer(res, "-4");
    pugi::xml_document doc;
    // -5 covers text that will not parse and a document with no root element.
    if (!doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8) || !doc.document_element())
        return Answer(res, "-5");
    nlohmann::json& attachments = (*found.Project)["attachments"];
    // Only children of "AttachFiles" groups directly under the root are read, and each child's
    // FileGuid picks the stored entry it updates.
    for (pugi::xml_node group : doc.document_element().children("AttachFiles")) {
        for (pugi::xml_node file : group.children()) {
            nlohmann::json* item = FindByScguid(attachments, Trim(file.attribute("FileGuid").value()));
            if (!item)
                continue;
            // A non-numeric ID becomes 0 through atoi, and "12x" becomes 12.
            std::string id = Trim(file.attribute("ID").value());
            (*item)["scsort"] = id.empty() ? 0 : std::atoi(id.c_str());
            (*item)["des"] = Trim(file.attribute("Memo").value());
            std::string attachId = Trim(file.attribute("AttachID").value());
            // An empty AttachID keeps the entry's existing rwdocguid.
            if (!attachId.empty())
                (*item)["rwdocguid"] = attachId;
        }
    }
    try {
        context.State.Save();
    } catch (const std::exception&) {
        return Answer(res, "-6");
    }
    Answer(res, "1");
}

void DeleteAttach(TServerContext& context, const httplib::Request& req, httplib::Response& res) {
    auto lock = context.State.Lock();
    std::string scguid;
    TProjectLookup found = LookupProjectWith(context.State, req, true, "scguid", scguid);
    if (found.Refusal != TRefusal::None)
        return Answer(res, found.Code({"-1", "-2", "-3", "-4", "-5"}));
    // isedit is the client's own claim; only the server's status opens a submitted project.
    if (!IsEditable(*found.Project))
        return Answer(res, "-6");
    nlohmann::json& attachments = (*found.Project)["attachments"];
    nlohmann::json* item = FindByScguid(attachments, scguid);
    if (!item)
        return Answer(res, "-7");
    std::string key = item->value("fileKey", "");
    // The stored name is read before anything is erased, because the "files" map entry that holds
    // it is removed below.
    std::string stored = context.State.Doc()["files"].value(key, nlohmann::json::object()).value("stored", "");
    // FindByScguid returns a pointer, so the entry's iterator is found by comparing addresses.
    for (auto it = attachments.begin(); it != attachments.end(); ++it)
        if (&*it == item) {
            attachments.erase(it);
            break;
        }
    context.State.Doc()["files"].erase(key);
    try {
        context.State.Save();
    } catch (const std::exception&) {
        return Answer(res, "-8");
    }
    // The stored file is removed only after the save succeeds; when the save throws, the answer is
    // -8 and the file stays on disk.
    context.State.RemoveStored(stored);
    Answer(res, "1");
}

} // namespace

void RegisterDocumentHandlers(httplib::Server& server, TServerContext& context) {
    server.Get("/daomodule/getattachlist.action", Bind(context, AttachList));
    server.Get("/daomodule/getxmpdflist.action", Bind(context, PdfList));
    server.Post("/daomodule/saveattachlist.action", BindForm(context, SaveAttachList));
    server.Post("/daomodule/deleteattachfile.action", BindForm(context, DeleteAttach));
}

} // namespace vorax
