#pragma once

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

// The real program serving a data folder on a free port, its output kept in a log file.
class TServerProcess {
public:
    TServerProcess(const std::filesystem::path& data, const std::filesystem::path& logFile);
    ~TServerProcess();
    TServerProcess(const TServerProcess&) = delete;
    TServerProcess& operator=(const TServerProcess&) = delete;

    int Port() const { return FPort; }
    std::string FirstLine() const { return FFirstLine; }
    std::string Log() const;
    // Sends a signal and waits; returns the exit code (-1 when it did not exit normally).
    int Stop(int signal);

private:
    std::filesystem::path FLog;
    int FPid = -1;
    int FPort = 0;
    std::string FFirstLine;
};

} // namespace vorax::test
