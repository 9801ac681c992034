#include "platform_stand_in.h"

#include "base/files.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

extern char** environ;

namespace vorax::test {

namespace {

int Spawn(std::vector<std::string> args, const std::filesystem::path& output) {
#ifdef VORAX_PLATFORM_SERVER
    args.insert(args.begin(), VORAX_PLATFORM_SERVER);
#else
    return -1;
#endif
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

std::string ReadOrEmpty(const std::filesystem::path& file) {
    return std::filesystem::exists(file) ? ReadFileBytes(file) : std::string();
}

} // namespace

TPlatformStandIn& TPlatformStandIn::Get() {
    // Destroyed at exit, so the server stops before its folder goes.
    static std::unique_ptr<TPlatformStandIn> instance(new TPlatformStandIn());
    return *instance;
}

TPlatformStandIn::TPlatformStandIn() : FData(FFolder / "data"), FLog(FFolder / "server.log") {
    const std::filesystem::path seedLog = FFolder / "seed.json";
    const int seeder = Spawn({"seed", "--data", FData.string(), "--template",
                              (SharedSamples() / "award3" / "template").string(), "--projects", "2"},
                             seedLog);
    int status = 0;
    if (seeder <= 0 || waitpid(seeder, &status, 0) != seeder || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "seeding the stand-in server failed: " << ReadOrEmpty(seedLog);
        return;
    }
    FSeeded = nlohmann::json::parse(ReadOrEmpty(seedLog));
    FPid = Spawn({"serve", "--data", FData.string(), "--port", "0"}, FLog);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (FPid > 0 && std::chrono::steady_clock::now() < deadline) {
        const std::string text = ReadOrEmpty(FLog);
        const std::size_t end = text.find('\n');
        if (end != std::string::npos) {
            const std::size_t colon = text.rfind(':', end);
            FPort = colon == std::string::npos ? 0 : std::atoi(text.c_str() + colon + 1);
            FLogRead = end + 1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

TPlatformStandIn::~TPlatformStandIn() {
    if (FPid > 0) {
        kill(FPid, SIGTERM);
        waitpid(FPid, nullptr, 0);
    }
}

std::string TPlatformStandIn::Control(const std::string& what,
                                      const std::vector<std::pair<std::string, std::string>>& params) {
    httplib::Client client("127.0.0.1", FPort);
    client.set_read_timeout(20, 0);
    httplib::Params query(params.begin(), params.end());
    auto result = client.Get("/__control/" + what, query, httplib::Headers{});
    return result ? result->body : std::string();
}

std::vector<std::string> TPlatformStandIn::TakeRequests(const std::string& pathPart) {
    // The server logs a request after answering it: wait until the log stops growing.
    std::string text = ReadOrEmpty(FLog);
    for (std::string again;; text = again) {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        again = ReadOrEmpty(FLog);
        if (again == text)
            break;
    }
    std::vector<std::string> lines;
    std::size_t start = FLogRead;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start);
        if (line.find(pathPart) != std::string::npos)
            lines.push_back(line);
    }
    FLogRead = start;
    return lines;
}

} // namespace vorax::test
