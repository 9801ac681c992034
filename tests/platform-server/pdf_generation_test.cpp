/*
 * Tests PDF generation: createpdffile starts a job for the kind given by type, and xmcomplete
 * reports on that job. Each test saves data first and sets the job delay and the request interval
 * through the settings control. It then reads xmcomplete, which answers -7 while a job runs, until
 * it gives 1;scguid=<key> for the download.
 */
#include "platform_fixture.h"

#include "base/text.h"

#include <chrono>
#include <thread>

namespace vorax::test {
namespace {

class PdfGeneration : public TPlatformServerTest {
protected:
    static TFields Kind(const char* type) {
        return {{"xmguid", Xmguid()}, {"xmpass", Pass()}, {"rwguid", Rwguid()}, {"type", type}};
    }
    static std::string Create(const char* type = "0") { return GetText("daomodule/createpdffile.action", Kind(type)); }
    static std::string Complete(const char* type = "0") { return GetText("daomodule/xmcomplete.action", Kind(type)); }
    static void SaveSomeData() {
        ASSERT_EQ(PostForm("daomodule/savexmdata.action",
                           {{"xmguid", Xmguid()}, {"xmpass", Pass()}, {"rwguid", Rwguid()}, {"xml", "<Data/>"}}),
                  "1");
    }
    // Polls at most 200 times with 20 ms between reads, about four seconds. It returns without
    // failing if the job is still running.
    static void WaitUntilReady(const char* type) {
        for (int i = 0; i < 200 && Complete(type) == "-7"; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
};

TEST_F(PdfGeneration, NeedsSavedData) {
    EXPECT_EQ(Create(), "state=-8");
    EXPECT_EQ(Complete(), "-5") << "nothing was ever requested";
}

TEST_F(PdfGeneration, RunsForTheDelayThenServesThePdf) {
    SaveSomeData();
    // Sets a 400 ms job; 600000 ms is ten minutes, and the start answer must end in outtime=10.
    Control("settings", {{"pdfDelayMs", "400"}, {"pdfIntervalMs", "600000"}});
    std::string started = Create();
    ASSERT_TRUE(StartsWith(started, "state=1;date=")) << started;
    EXPECT_TRUE(EndsWith(started, ";outtime=10")) << started;
    EXPECT_EQ(Complete(), "-7");
    std::string running = Create();
    EXPECT_TRUE(StartsWith(running, "state=-7;")) << running;
    WaitUntilReady("0");
    std::string done = Complete();
    ASSERT_TRUE(StartsWith(done, "1;scguid=")) << done;
    EXPECT_TRUE(StartsWith(GetText("daomodule/downfile.action", {{"scguid", done.substr(9)}}), "%PDF-"));
    EXPECT_EQ(Complete(), done) << "the same document until a new one is requested";
    EXPECT_EQ(Complete("1"), "-5") << "the final version is a separate request";
}

TEST_F(PdfGeneration, RefusesRequestsWithinTheIntervalAndNamesTheirTime) {
    SaveSomeData();
    Control("settings", {{"pdfDelayMs", "0"}, {"pdfIntervalMs", "600000"}});
    std::string started = Create("1");
    ASSERT_TRUE(StartsWith(started, "state=1;")) << started;
    // The prefix state=1;date= is 13 characters long, so this takes the 19 characters of the date
    // that follow. A refused repeat must name that same date.
    std::string date = started.substr(13, 19);
    EXPECT_EQ(Create("1"), "state=-6;date=" + date + ";outtime=10");
    EXPECT_TRUE(StartsWith(Create("0"), "state=1;")) << "each kind has its own interval";
}

TEST_F(PdfGeneration, AcceptsANewRequestOnceTheIntervalHasPassed) {
    SaveSomeData();
    Control("settings", {{"pdfDelayMs", "0"}, {"pdfIntervalMs", "200"}});
    ASSERT_TRUE(StartsWith(Create(), "state=1;"));
    // With no delay the document is read at once. The 300 ms sleep outlasts the 200 ms interval,
    // and afterwards the first key must no longer download.
    std::string first = Complete();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(StartsWith(Create(), "state=1;"));
    std::string second = Complete();
    ASSERT_TRUE(StartsWith(second, "1;scguid="));
    EXPECT_NE(second, first);
    EXPECT_EQ(Get("daomodule/downfile.action", {{"scguid", first.substr(9)}})->status, 404) << "replaced";
}

} // namespace
} // namespace vorax::test
