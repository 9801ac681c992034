#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vorax::test {

// The real platform server program started by tests and benchmarks; a server still running when the
// object dies is stopped with SIGTERM and waited for.
class TPlatformServerProcess {
public:
    explicit TPlatformServerProcess(std::filesystem::path program) : FProgram(std::move(program)) {}
    ~TPlatformServerProcess();
    TPlatformServerProcess(const TPlatformServerProcess&) = delete;
    TPlatformServerProcess& operator=(const TPlatformServerProcess&) = delete;

    // Runs the program once to its end, its output in `output`; the exit code (-1 when it did not exit normally).
    int Run(const std::vector<std::string>& args, const std::filesystem::path& output) const;
    // Starts `serve --port 0` on a data folder, its output in `log`, and waits for the line naming its address.
    // Returns the port, 0 when the server did not start.
    int Serve(const std::filesystem::path& data, const std::filesystem::path& log);

    int Port() const { return FPort; }
    // "listening on http://127.0.0.1:PORT/"
    const std::string& FirstLine() const { return FFirstLine; }
    // "http://127.0.0.1:PORT/", empty before the server started.
    std::string BaseUrl() const;
    std::string Log() const;
    // Sends a signal and waits; returns the exit code (-1 when not running or it did not exit normally).
    int Stop(int signal);

private:
    std::filesystem::path FProgram;
    std::filesystem::path FLog;
    int FPid = -1;
    int FPort = 0;
    std::string FFirstLine;
};

} // namespace vorax::test
