/*
 * Starts the platform server program as a child process with posix_spawn, its output and errors in
 * one file, and reaps it with a deadline so a hung child is killed instead of blocking the run.
 * Run executes the program to its end; Serve starts it serving and polls the log for its first
 * complete line, reading the port after the last colon. Stop signals and reaps the child, and the
 * destructor calls it.
 */
#include "support/platform_server_process.h"

#include "base/files.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

// posix_spawn passes this process's environment on to the child.
extern char** environ;

namespace vorax::test {

namespace {

int Spawn(const std::filesystem::path& program, const std::vector<std::string>& args,
          const std::filesystem::path& output) {
    if (program.empty())
        return -1;
    std::vector<std::string> all = {program.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& arg : all)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 1 is opened on the truncated output file, then 2 is made a copy of it, so errors
    // land in the same file in order with the output.
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    // argv[0] is the program path as given; posix_spawn does not search PATH.
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// The exit code; -1 for a program killed by a signal or, after the time given, by us, so a stuck program
// fails its test instead of hanging the run.
int WaitExit(int pid, std::chrono::seconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A waitpid error returns -1 rather than pid, so it is reported like a program killed by a
    // signal.
    if (ended != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

TPlatformServerProcess::~TPlatformServerProcess() {
    Stop(SIGTERM);
}

int TPlatformServerProcess::Run(const std::vector<std::string>& args, const std::filesystem::path& output) const {
    const int pid = Spawn(FProgram, args, output);
    return pid > 0 ? WaitExit(pid, std::chrono::seconds(120)) : -1;
}

int TPlatformServerProcess::Serve(const std::filesystem::path& data, const std::filesystem::path& log) {
    FLog = log;
    FPid = Spawn(FProgram, {"serve", "--data", data.string(), "--port", "0"}, FLog);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (FPid > 0 && std::chrono::steady_clock::now() < deadline) {
        const std::string text = Log();
        const std::size_t end = text.find('\n');
        if (end != std::string::npos) {
            FFirstLine = text.substr(0, end);
            const std::size_t colon = FFirstLine.rfind(':');
            if (colon != std::string::npos)
                FPort = std::atoi(FFirstLine.c_str() + colon + 1);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return FPort;
}

std::string TPlatformServerProcess::BaseUrl() const {
    const std::size_t start = FFirstLine.find("http://");
    return start == std::string::npos ? std::string() : FFirstLine.substr(start);
}

std::string TPlatformServerProcess::Log() const {
    return !FLog.empty() && std::filesystem::exists(FLog) ? ReadFileBytes(FLog) : std::string();
}

int TPlatformServerProcess::Stop(int signal) {
    if (FPid <= 0)
        return -1;
    kill(FPid, signal);
    const int code = WaitExit(FPid, std::chrono::seconds(20));
    // Cleared so a second Stop, such as the destructor's, returns -1 without signalling again.
    FPid = -1;
    return code;
}

} // namespace vorax::test
