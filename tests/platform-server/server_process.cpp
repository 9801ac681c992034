#include "server_process.h"

#include "base/files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace vorax::test {

namespace {

int Spawn(const std::vector<std::string>& args, const std::filesystem::path& output) {
    std::vector<std::string> all = {VORAX_PLATFORM_SERVER};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& arg : all)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

int WaitExit(int pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

int RunPlatformServer(const std::vector<std::string>& args, std::string& output) {
    std::filesystem::path file = std::filesystem::temp_directory_path() / ("run-" + std::to_string(getpid()) + ".txt");
    int pid = Spawn(args, file);
    int code = pid > 0 ? WaitExit(pid) : -1;
    output = std::filesystem::exists(file) ? ReadFileBytes(file) : "";
    std::filesystem::remove(file);
    return code;
}

nlohmann::json SeedPlatformServer(const std::filesystem::path& data, const std::filesystem::path& templ,
                                  int projects, const std::vector<std::string>& more) {
    std::string output;
    std::vector<std::string> args = {"seed", "--data", data.string(), "--template", templ.string(), "--projects",
                                     std::to_string(projects)};
    args.insert(args.end(), more.begin(), more.end());
    int code = RunPlatformServer(args, output);
    EXPECT_EQ(code, 0) << output;
    return code == 0 ? nlohmann::json::parse(output) : nlohmann::json();
}

TServerProcess::TServerProcess(const std::filesystem::path& data, const std::filesystem::path& logFile)
    : FLog(logFile) {
    FPid = Spawn({"serve", "--data", data.string(), "--port", "0"}, FLog);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (FPid > 0 && std::chrono::steady_clock::now() < deadline) {
        std::string text = Log();
        std::size_t end = text.find('\n');
        if (end != std::string::npos) {
            FFirstLine = text.substr(0, end);
            std::size_t colon = FFirstLine.rfind(':');
            if (colon != std::string::npos)
                FPort = std::atoi(FFirstLine.c_str() + colon + 1);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

TServerProcess::~TServerProcess() {
    if (FPid > 0)
        Stop(SIGKILL);
}

std::string TServerProcess::Log() const { return std::filesystem::exists(FLog) ? ReadFileBytes(FLog) : ""; }

int TServerProcess::Stop(int signal) {
    if (FPid <= 0)
        return -1;
    kill(FPid, signal);
    int code = WaitExit(FPid);
    FPid = -1;
    return code;
}

} // namespace vorax::test
