#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>

namespace vorax {

class TServerState;

// Why a project request is refused before its own checks; each endpoint maps these to its codes.
enum class TRefusal { None, MissingParams, UnknownTask, UnknownProject, OtherTask, WrongPass };

struct TRefusalCodes {
    const char* Missing;
    const char* UnknownTask;
    const char* UnknownProject;
    const char* OtherTask;
    const char* WrongPass;
};

struct TProjectLookup {
    TRefusal Refusal = TRefusal::None;
    nlohmann::json* Task = nullptr;
    nlohmann::json* Project = nullptr;

    std::string Code(const TRefusalCodes& codes) const;
};

// Finds the project of xmguid (and checks it against rwguid when `withTask`) and its xmpass.
TProjectLookup LookupProject(TServerState& state, const httplib::Request& req, bool withTask);
// LookupProject that also needs the non-empty parameter `key` (into `value`), else MissingParams.
TProjectLookup LookupProjectWith(TServerState& state, const httplib::Request& req, bool withTask, const char* key,
                                 std::string& value);
// The item of a file list whose scguid matches, ignoring case.
nlohmann::json* FindByScguid(nlohmann::json& list, const std::string& scguid);

std::string StatusValue(const nlohmann::json& project, const char* name);
// The declaration period has ended for this project.
bool IsClosed(const nlohmann::json& project);
// The same edit rule the client applies, decided here from the server's own status.
bool IsEditable(const nlohmann::json& project);

// "yyyy-MM-dd hh:mm:ss" of the local clock.
std::string NowText();

} // namespace vorax
