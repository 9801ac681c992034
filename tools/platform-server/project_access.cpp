/*
 * Shared checks for the project endpoints. LookupProject reads xmguid, rwguid and xmpass from the
 * request, resolves the task and project in the state, and reports the first failed check as a
 * TRefusal. TProjectLookup::Code maps that refusal to each endpoint's own answer code. The status
 * helpers read the project's "status" object to decide IsClosed and IsEditable. The returned
 * pointers point into the state document, and the callers shown take the state lock before looking
 * up.
 */
#include "project_access.h"

#include "server_context.h"
#include "server_state.h"

#include "base/dates.h"
#include "base/text.h"

namespace vorax {

// None maps to "1", which callers treat as success.
std::string TProjectLookup::Code(const TRefusalCodes& codes) const {
    switch (Refusal) {
    case TRefusal::MissingParams:
        return codes.Missing;
    case TRefusal::UnknownTask:
        return codes.UnknownTask;
    case TRefusal::UnknownProject:
        return codes.UnknownProject;
    case TRefusal::OtherTask:
        return codes.OtherTask;
    case TRefusal::WrongPass:
        return codes.WrongPass;
    case TRefusal::None:
        break;
    }
    return "1";
}

TProjectLookup LookupProjectWith(TServerState& state, const httplib::Request& req, bool withTask, const char* key,
                                 std::string& value) {
    TProjectLookup found = LookupProject(state, req, withTask);
    value = Param(req, key);
    // An earlier refusal is kept; the extra parameter counts only when the lookup itself
    // succeeded.
    if (found.Refusal == TRefusal::None && value.empty())
        found.Refusal = TRefusal::MissingParams;
    return found;
}

nlohmann::json* FindByScguid(nlohmann::json& list, const std::string& scguid) {
    // A list that is not an array, or an empty scguid, finds nothing; otherwise the first match
    // wins.
    if (!list.is_array() || scguid.empty())
        return nullptr;
    for (auto& item : list)
        if (SameText(item.value("scguid", ""), scguid))
            return &item;
    return nullptr;
}

TProjectLookup LookupProject(TServerState& state, const httplib::Request& req, bool withTask) {
    TProjectLookup result;
    std::string xmguid = Param(req, "xmguid");
    std::string rwguid = Param(req, "rwguid");
    std::string xmpass = Param(req, "xmpass");
    // The order of the checks decides which refusal wins: missing, unknown task, unknown project,
    // other task, wrong pass. For example, an unknown task with a wrong pass reports UnknownTask.
    if (xmguid.empty() || xmpass.empty() || (withTask && rwguid.empty())) {
        result.Refusal = TRefusal::MissingParams;
        return result;
    }
    if (withTask) {
        result.Task = state.FindTask(rwguid);
        if (!result.Task) {
            result.Refusal = TRefusal::UnknownTask;
            return result;
        }
    }
    result.Project = state.FindProject(xmguid);
    if (!result.Project) {
        result.Refusal = TRefusal::UnknownProject;
        return result;
    }
    // rwguid is compared ignoring case, while xmpass below must match checkCode exactly.
    if (withTask && !SameText(result.Project->value("rwguid", ""), rwguid)) {
        result.Refusal = TRefusal::OtherTask;
        return result;
    }
    // On WrongPass, Task and Project are still filled in.
    if (result.Project->value("checkCode", "") != xmpass)
        result.Refusal = TRefusal::WrongPass;
    return result;
}

// Empty when the project has no "status" or that name is missing.
std::string StatusValue(const nlohmann::json& project, const char* name) {
    auto status = project.find("status");
    if (status == project.end())
        return {};
    return status->value(name, "");
}

bool IsClosed(const nlohmann::json& project) {
    // Closed only when comtrol is "Y" and sbnotcommittime is "N"; any other value, including a
    // missing one, counts as open.
    return StatusValue(project, "comtrol") == "Y" && StatusValue(project, "sbnotcommittime") == "N";
}

bool IsEditable(const nlohmann::json& project) {
    // sbrecommit "Y" overrides everything. Otherwise a project is editable unless it is committed,
    // closed or tjcommit is "Y". Example: xmiscommit "N", comtrol "Y" and sbnotcommittime "N" mean
    // closed, so not editable.
    if (StatusValue(project, "sbrecommit") == "Y")
        return true;
    return StatusValue(project, "xmiscommit") != "Y" && !IsClosed(project) && StatusValue(project, "tjcommit") != "Y";
}

std::string NowText() {
    return FormatDateTime(Now());
}

} // namespace vorax
