#pragma once

#include "support/platform_server_process.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace vorax::test {

// Runs the program once to its end; returns its exit code and what it printed.
int RunPlatformServer(const std::vector<std::string>& args, std::string& output);

// `seed` into a data folder; returns the JSON it printed (the test fails when seeding fails).
nlohmann::json SeedPlatformServer(const std::filesystem::path& data, const std::filesystem::path& templ,
                                  int projects = 3, const std::vector<std::string>& more = {});

// The real program serving a data folder on a free port, its output kept in a log file; killed when still running.
class TServerProcess : public TPlatformServerProcess {
public:
    TServerProcess(const std::filesystem::path& data, const std::filesystem::path& logFile);
    ~TServerProcess();
    TServerProcess(const TServerProcess&) = delete;
    TServerProcess& operator=(const TServerProcess&) = delete;
};

} // namespace vorax::test
