#pragma once

#include "support/platform_server_process.h"
#include "support/test_env.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vorax::test {

// The real stand-in platform server, seeded from a template and serving on a free port; one per
// template and test process, reset to its seed by Reset().
class TPlatformStandIn {
public:
    // Seeded from the independent sample template with two projects.
    static TPlatformStandIn& Get();
    // Seeded from our demo template; its first project holds the demo project's data.
    static TPlatformStandIn& Demo();

    bool Running() const { return FServer.Port() > 0; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(FServer.Port()) + "/"; }
    std::string Url(const std::string& path) const { return BaseUrl() + path; }
    const nlohmann::json& Seeded() const { return FSeeded; }
    std::string AskNo(int i = 0) const { return FSeeded["projects"][i]["askNo"]; }
    std::string CheckCode(int i = 0) const { return FSeeded["projects"][i]["checkCode"]; }
    std::string Rwguid() const { return FSeeded["task"]["rwguid"]; }
    std::string BlockUploadUrl() const { return Url(FSeeded["blockUploadPath"]); }
    const std::filesystem::path& DataFolder() const { return FData; }

    // GET /__control/<what> with the given parameters; the answer's body, empty after a failure.
    std::string Control(const std::string& what, const std::vector<std::pair<std::string, std::string>>& params = {});
    // Forgets planned faults and restores the seeded state.
    void Reset() { Control("reset"); }
    // Request lines the server logged since the last call (targets with xmpass masked).
    std::vector<std::string> TakeRequests(const std::string& pathPart);
    // Stops the server as a shut-down machine would; Restart serves the same data again (on a new port).
    void Stop() { FServer.Stop(15); }
    void Restart();

private:
    explicit TPlatformStandIn(const std::vector<std::string>& seedArgs);

    TTempFolder FFolder;
    std::filesystem::path FData;
    std::filesystem::path FLog;
    nlohmann::json FSeeded;
    TPlatformServerProcess FServer; // after the folder, so it stops before the folder goes
    std::size_t FLogRead = 0;
};

} // namespace vorax::test
