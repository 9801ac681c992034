/*
 * Serves test control endpoints under "/__control/", each registered for both GET and POST and
 * wrapped so that only loopback callers reach it; any other caller gets 403. The answer, break and
 * delay handlers build a TFaultRule from query parameters and hand it to the context's fault
 * injector. The remaining handlers read or change the stored server state under its lock, saving
 * after each change. Projects are found by xmguid first and by askno second.
 */
#include "control_handlers.h"

#include "fault_injector.h"
#include "list_answers.h"
#include "server_context.h"

#include "base/files.h"

namespace vorax {

namespace {

// The caller is matched literally against the IPv4 and IPv6 loopback texts. On refusal this writes
// the 403 answer itself, so callers only need to skip the handler when it returns false.
bool FromLoopback(const httplib::Request& req, httplib::Response& res) {
    if (req.remote_addr == "127.0.0.1" || req.remote_addr == "::1")
        return true;
    res.status = 403;
    Answer(res, "forbidden");
    return false;
}

// Empty text or a stoi exception (non-numeric or out of int range) gives the fallback; "12abc"
// still yields 12 because stoi stops at the first non-digit.
int IntParam(const httplib::Request& req, const char* key, int fallback) {
    std::string text = Param(req, key);
    try {
        return text.empty() ? fallback : std::stoi(text);
    } catch (const std::exception&) {
        return fallback;
    }
}

void AddRule(TServerContext& context, const httplib::Request& req, httplib::Response& res, TFaultRule::TKind kind) {
    TFaultRule rule;
    rule.Path = Param(req, "path");
    // Leading slashes are stripped so that "/daomodule/x" and "daomodule/x" name the same rule,
    // matching the way the injector stores paths.
    while (!rule.Path.empty() && rule.Path.front() == '/')
        rule.Path.erase(0, 1);
    rule.Kind = kind;
    rule.Text = Param(req, "text");
    rule.DelayMs = IntParam(req, "ms", 0);
    // The count defaults to 1. A count of zero or less is dropped by TFaultInjector::Add, though
    // "ok" is still answered.
    rule.Count = IntParam(req, "count", 1);
    // The path is checked after stripping, so a path of just "/" is refused with 400.
    if (rule.Path.empty()) {
        res.status = 400;
        return Answer(res, "path missing");
    }
    context.Faults.Add(rule);
    Answer(res, "ok");
}

void PlanAnswer(TServerContext& c, const httplib::Request& q, httplib::Response& r) {
    AddRule(c, q, r, TFaultRule::TKind::Answer);
}
void PlanBreak(TServerContext& c, const httplib::Request& q, httplib::Response& r) {
    AddRule(c, q, r, TFaultRule::TKind::Break);
}
void PlanDelay(TServerContext& c, const httplib::Request& q, httplib::Response& r) {
    AddRule(c, q, r, TFaultRule::TKind::Delay);
}

void ClearRules(TServerContext& context, const httplib::Request&, httplib::Response& res) {
    context.Faults.Clear();
    Answer(res, "ok");
}

nlohmann::json* ProjectOf(TServerContext& context, const httplib::Request& req) {
    nlohmann::json* project = context.State.FindProject(Param(req, "xmguid"));
    return project ? project : context.State.FindProjectByAskNo(Param(req, "askno"));
}

void State(TServerContext& context, const httplib::Request& req, httplib::Response& res) {
    auto lock = context.State.Lock();
    // With neither parameter, the whole state document is dumped; the replace handler substitutes
    // invalid UTF-8 instead of throwing.
    if (!req.has_param("xmguid") && !req.has_param("askno"))
        return res.set_content(context.State.Doc().dump(1, ' ', false, nlohmann::json::error_handler_t::replace),
                               "application/json");
    nlohmann::json* project = ProjectOf(context, req);
    if (!project) {
        res.status = 404;
        return Answer(res, "no such project");
    }
    // A copy is made so that the file contents added under "data" never enter the stored project.
    nlohmann::json answer = *project;
    std::string dataFile = project->value("dataFile", "");
    std::error_code ec;
    // The error_code overload means a missing file or a filesystem error just leaves "data" out.
    if (!dataFile.empty() && fs::exists(context.State.StoredPath(dataFile), ec))
        answer["data"] = ReadFileBytes(context.State.StoredPath(dataFile));
    res.set_content(answer.dump(1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

void SetStatus(TServerContext& context, const httplib::Request& req, httplib::Response& res) {
    auto lock = context.State.Lock();
    nlohmann::json* project = ProjectOf(context, req);
    if (!project) {
        res.status = 404;
        return Answer(res, "no such project");
    }
    // Only the six names in kStatusNames are taken; they are stored as strings under
    // project["status"], and other parameters are ignored.
    for (const char* name : kStatusNames)
        if (req.has_param(name))
            (*project)["status"][name] = Param(req, name);
    if (req.has_param("tjcommittext"))
        (*project)["tjCommitText"] = Param(req, "tjcommittext");
    if (req.has_param("tjcommitdate"))
        (*project)["tjCommitDate"] = Param(req, "tjcommitdate");
    context.State.Save();
    Answer(res, "ok");
}

void Settings(TServerContext& context, const httplib::Request& req, httplib::Response& res) {
    auto lock = context.State.Lock();
    nlohmann::json& settings = context.State.Doc()["settings"];
    // A setting whose parameter is not a number keeps its current value, or 0 if it had none.
    for (const char* name : {"pdfDelayMs", "pdfIntervalMs", "maxPdfPages"})
        if (req.has_param(name))
            settings[name] = IntParam(req, name, settings.value(name, 0));
    context.State.Save();
    res.set_content(settings.dump(), "application/json");
}

void Reset(TServerContext& context, const httplib::Request&, httplib::Response& res) {
    // The injector has its own mutex, so faults are cleared before the state lock is taken.
    context.Faults.Clear();
    auto lock = context.State.Lock();
    context.State.Reset();
    Answer(res, "ok");
}

} // namespace

void RegisterControlHandlers(httplib::Server& server, TServerContext& context) {
    const std::pair<const char*, THandlerFn> routes[] = {
        {"answer", PlanAnswer}, {"break", PlanBreak},  {"delay", PlanDelay},   {"clear", ClearRules},
        {"state", State},       {"status", SetStatus}, {"settings", Settings}, {"reset", Reset}};
    for (const auto& [name, handler] : routes) {
        // The lambda captures context by reference and handler by value, because the loop variable
        // dies after each pass; the context must outlive the server.
        auto guarded = [&context, handler](const httplib::Request& req, httplib::Response& res) {
            if (FromLoopback(req, res))
                handler(context, req, res);
        };
        server.Get(std::string("/__control/") + name, guarded);
        server.Post(std::string("/__control/") + name, guarded);
    }
}

} // namespace vorax
