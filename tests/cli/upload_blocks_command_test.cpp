// vorax upload-blocks against a server that breaks off or answers with escape sequences.
#include "base/files.h"
#include "cli_runner.h"
#include "support/local_http_server.h"
#include "support/test_env.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace vorax::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Serve must run before Upload: the route is registered before the server starts, and each upload
// writes a fresh 50000-byte file.
class UploadBlocksCommandTest : public ::testing::Test {
protected:
    // Answers the blocks in turn; after the last planned answer every block fails with 500.
    void Serve(std::vector<std::string> answers) {
        FAnswers = std::move(answers);
        FServer.Routes().Post("/blocks", [this](const httplib::Request&, httplib::Response& res) {
            // The handler runs on the server's threads. The atomic post-increment gives each
            // request its own index, so the first request gets FAnswers[0], the second
            // FAnswers[1], and so on.
            const std::size_t n = FRequests++;
            if (n < FAnswers.size())
                res.set_content(FAnswers[n], "text/plain");
            else
                res.status = 500;
        });
        FServer.Start();
    }
    TCliResult Upload() {
        WriteFileAtomic(FFolder / "package.dat", std::string(50000, 'x'));
        return RunVorax("upload-blocks " + Quote((FFolder / "package.dat").string()) + " --url " +
                        Quote(FServer.Url("/blocks")) + " --xmaskno 1001 --xmpass CHECK1 --xmversion 1");
    }
    static nlohmann::json LastJson(const std::string& out) {
        // Parses from the last object that begins with {"result", skipping earlier output. If no
        // such object is printed, rfind gives npos and substr throws.
        return nlohmann::json::parse(out.substr(out.rfind("{\"result\"")));
    }

    TTempFolder FFolder;
    TLocalHttpServer FServer;
    std::vector<std::string> FAnswers;
    std::atomic<std::size_t> FRequests{0};
};

TEST_F(UploadBlocksCommandTest, AnInterruptedUploadExitsNonZeroWithItsResumePoint) {
    Serve({"0"});
    TCliResult result = Upload();
    EXPECT_EQ(result.ExitCode, 1) << result.Out;
    // The expected numbers fit 20480-byte blocks. Three answers cover the 50000 bytes as 20480 +
    // 20480 + 9040, and after one accepted block the upload resumes at 20480.
    EXPECT_EQ(LastJson(result.StdOut).value("resumeFrom", -1), 20480) << result.Out;
}

TEST_F(UploadBlocksCommandTest, ACompleteUploadExitsZero) {
    Serve({"0", "0", "1"});
    TCliResult result = Upload();
    EXPECT_EQ(result.ExitCode, 0) << result.Out;
    EXPECT_EQ(LastJson(result.StdOut).value("resumeFrom", -1), 0);
}

TEST_F(UploadBlocksCommandTest, EscapeSequencesOfTheServerNeverReachTheTerminal) {
    // The second answer wraps the word refused in ESC and BEL control bytes. The output must keep
    // the word but none of those bytes.
    Serve({"0", "\x1b]0;owned\x07\x1b[2Jrefused\x1b[0m"});
    TCliResult result = Upload();
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_THAT(result.Out, HasSubstr("refused"));
    EXPECT_THAT(result.Out, Not(HasSubstr("\x1b")));
    EXPECT_THAT(result.Out, Not(HasSubstr("\x07")));
}

} // namespace
} // namespace vorax::test
