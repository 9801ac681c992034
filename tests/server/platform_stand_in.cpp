#include "platform_stand_in.h"

#include "base/files.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <thread>

namespace vorax::test {

namespace {

#ifdef VORAX_PLATFORM_SERVER
// The program path comes from the build. Without it the path is empty, and TTransferTest skips its
// tests.
const char* const kProgram = VORAX_PLATFORM_SERVER;
#else
const char* const kProgram = "";
#endif

// A missing file reads as empty, so failure reports and log polling still work before the server
// has written anything.
std::string ReadOrEmpty(const std::filesystem::path& file) {
    return std::filesystem::exists(file) ? ReadFileBytes(file) : std::string();
}

} // namespace

TPlatformStandIn& TPlatformStandIn::Get() {
    // Destroyed at exit, so the server stops before its folder goes.
    static std::unique_ptr<TPlatformStandIn> instance(
        new TPlatformStandIn({"--template", (SharedSamples() / "award3" / "template").string(), "--projects", "2"}));
    return *instance;
}

TPlatformStandIn& TPlatformStandIn::Demo() {
    // The demo samples sit two folder levels above TestData().
    const std::filesystem::path demo = TestData().parent_path().parent_path() / "samples" / "demo";
    static std::unique_ptr<TPlatformStandIn> instance(
        new TPlatformStandIn({"--template", (demo / "template").string(), "--projects", "2", "--project-data",
                              (demo / "project" / "9" / "Data.xml").string()}));
    return *instance;
}

TPlatformStandIn::TPlatformStandIn(const std::vector<std::string>& seedArgs)
    : FData(FFolder / "data"), FLog(FFolder / "server.log"), FServer(kProgram) {
    const std::filesystem::path seedLog = FFolder / "seed.json";
    // The seed command and data folder come first, and the caller's template and project arguments
    // follow.
    std::vector<std::string> args = {"seed", "--data", FData.string()};
    args.insert(args.end(), seedArgs.begin(), seedArgs.end());
    const int seeded = FServer.Run(args, seedLog);
    // On failure the test is marked failed, and nothing is parsed or served.
    if (seeded != 0) {
        ADD_FAILURE() << "seeding the stand-in server failed: " << ReadOrEmpty(seedLog);
        return;
    }
    // The seed output supplies the values that Seeded, AskNo, CheckCode, Rwguid and BlockUploadUrl
    // read.
    FSeeded = nlohmann::json::parse(ReadOrEmpty(seedLog));
    FServer.Serve(FData, FLog);
    // Skips the first line's bytes plus its newline, so TakeRequests never returns that line. For
    // example, a 20-character first line gives an offset of 21.
    if (!FServer.FirstLine().empty())
        FLogRead = FServer.FirstLine().size() + 1;
}

void TPlatformStandIn::Restart() {
    FServer.Serve(FData, FLog);
    // Sets the offset again from the new serve's first line, or to 0 when there is none.
    FLogRead = FServer.FirstLine().empty() ? 0 : FServer.FirstLine().size() + 1;
}

std::string TPlatformStandIn::Control(const std::string& what,
                                      const std::vector<std::pair<std::string, std::string>>& params) {
    // Each call uses a fresh loopback client on the current port, so it still works after Restart
    // moves the server to another port.
    httplib::Client client("127.0.0.1", FServer.Port());
    client.set_read_timeout(20, 0);
    httplib::Params query(params.begin(), params.end());
    auto result = client.Get("/__control/" + what, query, httplib::Headers{});
    // Only a transport failure gives an empty string. An HTTP error status still returns its body.
    return result ? result->body : std::string();
}

std::vector<std::string> TPlatformStandIn::TakeRequests(const std::string& pathPart) {
    // A request whose client gave up is logged only when the server answers it: wait until the log stops growing.
    std::string text = ReadOrEmpty(FLog);
    // Rereads every 40 ms until two reads in a row are equal, so each call waits at least 40 ms.
    for (std::string again;; text = again) {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        again = ReadOrEmpty(FLog);
        if (again == text)
            break;
    }
    std::vector<std::string> lines;
    std::size_t start = FLogRead;
    // Only lines ending in '\n' are taken. A partial last line stays after FLogRead and is read on
    // the next call. An empty pathPart matches every line, which is how TTransferTest discards old
    // lines.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start);
        if (line.find(pathPart) != std::string::npos)
            lines.push_back(line);
    }
    FLogRead = start;
    return lines;
}

} // namespace vorax::test
