/*
 * Registers the project data endpoints. Each handler takes the state lock, runs LookupProject with
 * the task and maps refusals to its own codes, then reads or changes the project in the state
 * document. GetData and GetDigest answer the stored data XML or its digest. GetStatus and
 * GetOpinion answer XML built from the project. SaveData stores new XML under a fresh name and
 * points dataFile at it, and Commit sets status.xmiscommit. The answers are plain text, with "1"
 * meaning success.
 */
#include "project_handlers.h"

#include "list_answers.h"
#include "model/data_digest.h"
#include "project_access.h"
#include "server_context.h"

#include "base/files.h"

#include <pugixml.hpp>

namespace vorax {

namespace {

// Empty when there is no dataFile or the file is gone. The error_code overload keeps exists from
// throwing. An empty file also reads as empty.
std::string StoredData(TServerState& state, const nlohmann::json& project) {
    std::string name = project.value("dataFile", "");
    if (name.empty())
        return {};
    std::error_code ec;
    if (!fs::exists(state.StoredPath(name), ec))
        return {};
    return ReadFileBytes(state.StoredPath(name));
}

// Needs a successful parse and a root element, so empty text fails.
bool ParsesAsXml(const std::string& utf8) {
    pugi::xml_document doc;
    return doc.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8) &&
           doc.document_element();
}

void GetData(TServerContext& context, const httplib::Request& req, httplib::Response& res) {
    auto lock = context.State.Lock();
    TProjectLookup found = LookupProject(context.State, req, true);
    if (found.Refusal != TRefusal::None)
        return Answer(res, found.Code({"-3", "-2", "-3", "-3", "-4"}));
    if (found.Task->value("templateFile", "").empty())
        return Answer(res, "-5");
    std::string data = StoredData(context.State, *found.Project);
    // A project without data, or with an empty stored file, answers "0".
    Answer(res, data.empty() ? "0" : data);
}

void GetDigest(TServerContext& context, const httplib::Request& req, httplib::Response& res) {
    auto lock = context.State.Lock();
    TProjectLookup found = LookupProject(context.State, req, true);
    // Refusals are not reported here: any refusal gives the same empty digest as a project without
    // data, and the template is not checked.
    std::string data = found.Refusal == TRefusal::None ? StoredData(context.State, *found.Project) : "";
    // An empty value tells the client the digest is unknown.
    Answer(res, "xmxml_md5=" + (data.empty() ? std::string() : DataDigest(data)) + "\n");
}

void GetStatus(TServerContext& context, const httplib::Request& req, httplib::Response& res) {
    auto lock = context.State.Lock();
    TProjectLookup found = LookupProject(context.State, req, true);
    if (found.Refusal != TRefusal::None)
        return Answer(res, found.Code({"-1", "-2", "-3", "-3", "-4"}));
    Answer(res, StatusXml(*found.Project));
}

void GetOpinion(TServerContext& context, const httplib::Request& req, httplib::Response& res) {
    auto lock = context.State.Lock();
    TProjectLookup found = LookupProject(context.State, req, true);
    // Every refusal answers -1.
    if (found.Refusal != TRefusal::None)
        return Answer(res, "-1");
    Answer(res, TjCommitXml(*found.Project));
}

void SaveData(TServerContext& context, const httplib::Request& req, httplib::Response& res) {
    auto lock = context.State.Lock();
    std::string xml;
    // An empty xml parameter counts as MissingParams and answers -1.
    TProjectLookup found = LookupProjectWith(context.State, req, true, "xml", xml);
    if (found.Refusal != TRefusal::None)
        return Answer(res, found.Code({"-1", "-8", "-2", "-2", "-3"}));
    // The edit rule is checked before the template and the XML, so a locked project answers -4
    // even for broken XML.
    if (!IsEditable(*found.Project))
        return Answer(res, "-4");
    if (found.Task->value("templateFile", "").empty())
        return Answer(res, "-5");
    if (!ParsesAsXml(xml))
        return Answer(res, "-7");
    // The new file goes under a fresh name, and the old one is removed only after the save
    // succeeded. On -6 the old file is left in storage.
    std::string old = found.Project->value("dataFile", "");
    std::string name = context.State.NewStoredName(".xml");
    try {
        WriteFileAtomic(context.State.StoredPath(name), xml);
        (*found.Project)["dataFile"] = name;
        context.State.Save();
    } catch (const std::exception&) {
        return Answer(res, "-6");
    }
    context.State.RemoveStored(old);
    Answer(res, "1");
}

void Commit(TServerContext& context, const httplib::Request& req, httplib::Response& res) {
    auto lock = context.State.Lock();
    TProjectLookup found = LookupProject(context.State, req, true);
    // state must be exactly "Y" (commit) or "N" (withdraw); anything else counts as missing and
    // answers -1.
    std::string state = Param(req, "state");
    if (found.Refusal == TRefusal::None && state != "Y" && state != "N")
        found.Refusal = TRefusal::MissingParams;
    if (found.Refusal != TRefusal::None)
        return Answer(res, found.Code({"-1", "-6", "-2", "-2", "-3"}));
    nlohmann::json& project = *found.Project;
    // With sbrecommit "Y", both the tjcommit and closed refusals are skipped.
    bool editMode = StatusValue(project, "sbrecommit") == "Y";
    if (!editMode && StatusValue(project, "tjcommit") == "Y")
        return Answer(res, "-4");
    if (!editMode && IsClosed(project))
        return Answer(res, "-5");
    // The current value is not checked, so repeating the same commit answers 1 again.
    project["status"]["xmiscommit"] = state;
    try {
        context.State.Save();
    } catch (const std::exception&) {
        // A failed save also answers -5, the same code as a closed project.
        return Answer(res, "-5");
    }
    Answer(res, "1");
}

} // namespace

void RegisterProjectHandlers(httplib::Server& server, TServerContext& context) {
    auto bind = [&context](THandlerFn handler) { return Bind(context, handler); };
    server.Get("/daomodule/getxm.action", bind(GetData));
    server.Get("/daomodule/getxmxmlmd5.action", bind(GetDigest));
    server.Get("/daomodule/getxmstate.action", bind(GetStatus));
    server.Get("/daomodule/gettjcommittext.action", bind(GetOpinion));
    server.Post("/daomodule/savexmdata.action", BindForm(context, SaveData));
    server.Post("/daomodule/xmcommit.action", BindForm(context, Commit));
}

} // namespace vorax
