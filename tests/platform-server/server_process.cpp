/*
 * Starts the platform server program built at VORAX_PLATFORM_SERVER in two ways. A one-shot run
 * sends the program's output to a temporary file and reads it back. Seeding uses such a run and
 * parses what the program printed as JSON. TServerProcess starts the program serving on
 * construction and kills it on destruction, so the server lives exactly as long as the test
 * object.
 */
#include "server_process.h"

#include "base/files.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

namespace vorax::test {

int RunPlatformServer(const std::vector<std::string>& args, std::string& output) {
    // The process id in the name keeps test programs running side by side from sharing one output
    // file.
    std::filesystem::path file = std::filesystem::temp_directory_path() / ("run-" + std::to_string(getpid()) + ".txt");
    int code = TPlatformServerProcess(VORAX_PLATFORM_SERVER).Run(args, file);
    // If the program wrote no file, the output is taken as empty rather than raising an error.
    output = std::filesystem::exists(file) ? ReadFileBytes(file) : "";
    std::filesystem::remove(file);
    return code;
}

nlohmann::json SeedPlatformServer(const std::filesystem::path& data, const std::filesystem::path& templ, int projects,
                                  const std::vector<std::string>& more) {
    std::string output;
    std::vector<std::string> args = {"seed",         "--data",     data.string(),           "--template",
                                     templ.string(), "--projects", std::to_string(projects)};
    args.insert(args.end(), more.begin(), more.end());
    int code = RunPlatformServer(args, output);
    EXPECT_EQ(code, 0) << output;
    // EXPECT_EQ records the failure without leaving the function; the caller then gets a null JSON
    // value instead of a parse of error text.
    return code == 0 ? nlohmann::json::parse(output) : nlohmann::json();
}

TServerProcess::TServerProcess(const std::filesystem::path& data, const std::filesystem::path& logFile)
    : TPlatformServerProcess(VORAX_PLATFORM_SERVER) {
    Serve(data, logFile);
}

TServerProcess::~TServerProcess() {
    // SIGKILL cannot be caught, so the server ends even if it would not shut down in an orderly
    // way.
    Stop(SIGKILL);
}

} // namespace vorax::test
