/*
 * Checks the shared server's control requests, then the server program itself. The fixture tests
 * use the __control path to plan fixed answers, broken requests and delays, to reset the server to
 * its seed and to read its log. SetUp resets the server before each of them, so plans do not carry
 * over between tests. The PlatformServerProgram tests start their own processes on temporary
 * seeded folders. They check the address line, stopping on signals, seeding from a package or from
 * project data, and the served data digest.
 */
#include "model/data_digest.h"
#include "package_codec.h"
#include "platform_fixture.h"

#include "base/files.h"

#include <chrono>
#include <csignal>
#include <regex>
#include <thread>

namespace vorax::test {
namespace {

class Control_ : public TPlatformServerTest {};

TEST_F(Control_, PlannedAnswersLastForTheirCount) {
    // With count 2 the first two reads get the planned -9, and the third falls back to the real
    // status answer, which contains <xmstate>.
    Control("answer", {{"path", "daomodule/getxmstate.action"}, {"text", "-9"}, {"count", "2"}});
    EXPECT_EQ(GetText("daomodule/getxmstate.action", Ids()), "-9");
    EXPECT_EQ(GetText("daomodule/getxmstate.action", Ids()), "-9");
    EXPECT_NE(GetText("daomodule/getxmstate.action", Ids()).find("<xmstate>"), std::string::npos);
}

TEST_F(Control_, BrokenAndDelayedRequestsFailOnlyWhilePlanned) {
    // No count is given, and the test expects only the next request to fail and the one after to
    // get the unsaved data answer 0.
    Control("break", {{"path", "daomodule/getxm.action"}});
    EXPECT_FALSE(Get("daomodule/getxm.action", Ids()));
    EXPECT_EQ(GetText("daomodule/getxm.action", Ids()), "0");

    Control("delay", {{"path", "*"}, {"ms", "1500"}});
    httplib::Client impatient = Client();
    // Zero seconds plus 300000 microseconds gives a 300 ms read timeout, well under the planned
    // 1500 ms delay on every path.
    impatient.set_read_timeout(0, 300000);
    EXPECT_FALSE(impatient.Get(("/daomodule/getxm.action" + Query(Ids())).c_str())) << "times out";
    // The fixture's own client waits up to 20 s, so this read succeeds even while the delay still
    // holds.
    EXPECT_EQ(GetText("daomodule/getxm.action", Ids()), "0");
}

TEST_F(Control_, ResetRestoresTheSeededState) {
    ASSERT_EQ(PostForm("daomodule/savexmdata.action",
                       {{"xmguid", Xmguid()}, {"xmpass", Pass()}, {"rwguid", Rwguid()}, {"xml", "<Data/>"}}),
              "1");
    SetStatus(0, {{"xmiscommit", "Y"}});
    EXPECT_EQ(ProjectState()["data"], "<Data/>");
    Control("answer", {{"path", "daomodule/getxm.action"}, {"text", "-5"}});
    ASSERT_EQ(Control("reset"), "ok");
    EXPECT_EQ(GetText("daomodule/getxm.action", Ids()), "0");
    EXPECT_EQ(ProjectState()["status"]["xmiscommit"], "N");
    EXPECT_FALSE(ProjectState().contains("data"));
}

TEST_F(Control_, LogHasOneLinePerRequestWithoutCheckCodes) {
    GetText("daomodule/getxmstate.action", Ids(1));
    // The check code must appear masked as *** in the logged query, and the line is matched only
    // up to the rwguid key.
    const std::string line = "GET /daomodule/getxmstate.action?xmguid=" + Xmguid(1) + "&xmpass=***&rwguid=";
    // The line is written once the answer has gone out, so it may trail the answer a little.
    std::string log = Env().Process->Log();
    // Polls at most 100 times with 20 ms between reads, about two seconds in all.
    for (int i = 0; i < 100 && log.find(line) == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        log = Env().Process->Log();
    }
    EXPECT_NE(log.find(line), std::string::npos) << log;
    EXPECT_EQ(log.find(Pass(1)), std::string::npos);
}

// Programs of their own, apart from the shared server.
TEST(PlatformServerProgram, StartsOnAFreePortAndStopsCleanlyOnSignals) {
    TTempFolder folder;
    // The last argument is the number of projects to seed, as the two-project seed further down
    // shows.
    SeedPlatformServer(folder / "data", SharedSamples() / "award3" / "template", 1);
    for (int signal : {SIGTERM, SIGINT}) {
        // Each round starts a fresh process on the same folder, and Stop returns its exit status,
        // which must be 0 for both signals.
        TServerProcess process(folder / "data", folder / "log.txt");
        EXPECT_TRUE(std::regex_match(process.FirstLine(), std::regex("listening on http://127\\.0\\.0\\.1:[0-9]+/")))
            << process.FirstLine();
        ASSERT_GT(process.Port(), 0);
        httplib::Client client("127.0.0.1", process.Port());
        EXPECT_TRUE(client.Get("/xmdata/gettemplateversion.jsp?rwguid=x"));
        EXPECT_EQ(process.Stop(signal), 0) << signal;
    }
}

// The address line comes before the listen loop runs; a signal in that gap once left the server running for ever.
TEST(PlatformServerProgram, StopsOnASignalSentAsSoonAsItNamesItsAddress) {
    TTempFolder folder;
    SeedPlatformServer(folder / "data", SharedSamples() / "award3" / "template", 1);
    // Twenty rounds give many chances to land the signal in the gap before the listen loop.
    for (int round = 0; round < 20; ++round) {
        TServerProcess process(folder / "data", folder / "log.txt");
        ASSERT_GT(process.Port(), 0);
        ASSERT_EQ(process.Stop(SIGTERM), 0) << "round " << round;
    }
}

TEST(PlatformServerProgram, SeedsFromAPackageAndRefusesAFolderWithoutProjectFile) {
    TTempFolder folder;
    TPackageCodec().PackFolder(SharedSamples() / "award3" / "template", folder / "award3.MB");
    nlohmann::json seeded = SeedPlatformServer(folder / "data", folder / "award3.MB", 2);
    EXPECT_EQ(seeded["task"]["templateVersion"], "1.2.7");
    EXPECT_EQ(seeded["task"]["awardCode"], "3");
    ASSERT_EQ(seeded["projects"].size(), 2u);
    for (const auto& project : seeded["projects"]) {
        std::string askNo = project["askNo"];
        // The request number must match this pattern and the check code must be six characters
        // long.
        EXPECT_TRUE(std::regex_match(askNo, std::regex("2024[0-9]{4}03[0-9]{4}"))) << askNo;
        EXPECT_EQ(project["checkCode"].get<std::string>().size(), 6u);
    }
    std::string output;
    // This template path points one level into the template folder, where no project file is
    // expected, so seeding must exit with 1.
    EXPECT_EQ(RunPlatformServer({"seed", "--data", (folder / "d2").string(), "--template",
                                 (SharedSamples() / "award3" / "template" / "3").string()},
                                output),
              1);
    EXPECT_EQ(RunPlatformServer({"serve"}, output), 2) << "usage";
}

TEST(PlatformServerProgram, SeedsProjectDataThatMatchesItsDigest) {
    TTempFolder folder;
    nlohmann::json seeded =
        SeedPlatformServer(folder / "data", SharedSamples() / "award3" / "template", 1,
                           {"--project-data", (SharedSamples() / "award3" / "project" / "3" / "Data.xml").string()});
    TServerProcess process(folder / "data", folder / "log.txt");
    httplib::Client client("127.0.0.1", process.Port());
    client.set_url_encode(false);
    std::string ids = "?xmguid=" + seeded["projects"][0]["xmguid"].get<std::string>() +
                      "&xmpass=" + seeded["projects"][0]["checkCode"].get<std::string>() +
                      "&rwguid=" + seeded["task"]["rwguid"].get<std::string>();
    auto data = client.Get(("/daomodule/getxm.action" + ids).c_str());
    ASSERT_TRUE(data);
    // The served body must carry text from the seeded Data.xml and no XML declaration.
    EXPECT_NE(data->body.find("李镕"), std::string::npos);
    EXPECT_EQ(data->body.find("<?xml"), std::string::npos);
    auto digest = client.Get(("/daomodule/getxmxmlmd5.action" + ids).c_str());
    ASSERT_TRUE(digest);
    // The digest answer is the key, then the digest of the served body as DataDigest computes it,
    // then a newline.
    EXPECT_EQ(digest->body, "xmxml_md5=" + DataDigest(data->body) + "\n");
}

} // namespace
} // namespace vorax::test
