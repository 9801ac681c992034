/*
 * Tests the diagnostic log: each entry's layout, how the log is switched on by a marker file, how
 * the check code is masked in what is written, and that a log that cannot be written leaves an
 * HTTP request and the UI unaffected. The fixture pins the log clock so timestamps in the expected
 * text are fixed.
 */
#include "server/diagnostic_log.h"

#include "base/text.h"
#include "server/net_url_jk.h"
#include "server_test_env.h"
#include "support/local_http_server.h"

#include <gmock/gmock.h>

#include <fstream>

#include <unistd.h>

namespace vorax {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class DiagnosticLogTest : public test::TServerTest {
protected:
    void SetUp() override {
        TServerTest::SetUp();
        // Every entry gets the same timestamp, so the expected log text can be written out in
        // full.
        SetLogClock([] { return EncodeDateTime({2024, 5, 28, 16, 20, 5}); });
    }
};

TEST_F(DiagnosticLogTest, EntriesStartOnANewLineWithTheirTimestampLine) {
    SetLogEnabled(true);
    WriteLog("first");
    WriteLog(Gbk("第二"));
    // Each entry starts with a line break, then its timestamp line, then the text. The GBK bytes
    // are written as given, with no conversion.
    EXPECT_EQ(LogText(), "\r\n2024-05-28 16:20:05\r\nfirst\r\n2024-05-28 16:20:05\r\n" + Gbk("第二"));
}

// The log starts off. Writes made while it is off leave nothing behind, and the switch is one-way:
// removing the marker after it has been found does not turn the log off again.
TEST_F(DiagnosticLogTest, OffUntilTheMarkerFileIsFoundThenStaysOn) {
    WriteLog("nothing");
    EnableLogIfMarked();
    WriteLog("still nothing");
    EXPECT_FALSE(LogEnabled());
    EXPECT_EQ(LogText(), "");
    // An empty file is enough; only the marker's presence in the home folder counts.
    std::ofstream(FHome.Path() / "log.ini") << "";
    EnableLogIfMarked();
    std::filesystem::remove(FHome.Path() / "log.ini");
    EnableLogIfMarked();
    EXPECT_TRUE(LogEnabled());
    WriteLog("on");
    EXPECT_THAT(LogText(), HasSubstr("\r\non"));
}

TEST_F(DiagnosticLogTest, CheckCodesAreMasked) {
    // Only the xmpass value is replaced, up to the next '&' or the end of the text. The name
    // matches in any case, an empty value is masked too, and a shorter name such as "xmpas" is
    // left alone.
    EXPECT_EQ(MaskSecrets("url:= http://h/a?xmguid=G&xmpass=7Q3K9D&rwguid=R"),
              "url:= http://h/a?xmguid=G&xmpass=***&rwguid=R");
    EXPECT_EQ(MaskSecrets("xmguid=G&XMPASS=abc&"), "xmguid=G&XMPASS=***&");
    EXPECT_EQ(MaskSecrets("?xmpass="), "?xmpass=***");
    EXPECT_EQ(MaskSecrets("xmpas=1"), "xmpas=1");
    SetLogEnabled(true);
    WriteLog("url:= x?xmpass=SECRET1");
    // Masking applies to what WriteLog stores, not only to MaskSecrets' own result.
    EXPECT_THAT(LogText(), Not(HasSubstr("SECRET1")));
}

TEST_F(DiagnosticLogTest, AnUnwritableLogDoesNotBreakTheRequest) {
    // A folder in the log's place cannot be opened as a file, whatever the user's rights; a folder
    // without write permission stops only users other than root.
    std::filesystem::create_directory(FHome.Path() / "vorax.log");
    // For a non-root user the home is moved to a folder whose owner-write bit is removed. Root
    // ignores that bit, so for root only the folder named like the log file blocks writing.
    test::TTempFolder readOnly;
    if (geteuid() != 0) {
        setenv("VORAX_HOME", readOnly.Path().c_str(), 1);
        std::filesystem::permissions(readOnly.Path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
    }
    SetLogEnabled(true);
    test::TLocalHttpServer server;
    server.Routes().Get(
        "/a", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello world", "text/plain"); });
    server.Start();
    EXPECT_NO_THROW(WriteLog("lost"));
    // The request must still return the body and raise no dialog, even though its own log lines
    // cannot be written.
    EXPECT_EQ(TNetUrlJK().GetUrlText(server.Url("/a"), false), "hello world");
    EXPECT_TRUE(FUi.Messages().empty());
    // Write permission is given back so the temporary folder can be cleared when it goes out of
    // scope.
    std::filesystem::permissions(readOnly.Path(), std::filesystem::perms::owner_all);
}

} // namespace
} // namespace vorax
