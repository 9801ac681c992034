/*
 * Tests TNetUrlJK's GET and form POST against a local HTTP server: trimming of answers, the XML
 * declaration added to XML answers, the form body sent, and a single box for each failed request.
 * HTTP status errors, a refused redirect, a read timeout and hostile answers are all covered. The
 * fixture's handlers run on the server's thread, so the planned answer and the captured request
 * are guarded by a mutex.
 */
#include "server/net_url_jk.h"

#include "base/text.h"
#include "server_test_env.h"
#include "support/local_http_server.h"

#include <gmock/gmock.h>

#include <mutex>
#include <random>

namespace vorax {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The prefix GetUrlText puts before an XML answer; it ends with LF then CR, in that order.
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n\r";

// Answers every request with the text the test set; remembers the last form body.
class NetUrlJKTest : public test::TServerTest {
protected:
    void SetUp() override {
        TServerTest::SetUp();
        // The lock is needed because this runs on the server's thread while the test thread sets
        // FAnswer.
        auto answer = [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(FMutex);
            FBody = req.body;
            FContentType = req.get_header_value("Content-Type");
            res.set_content(FAnswer, "text/plain");
        };
        FServer.Routes().Get("/answer", answer);
        FServer.Routes().Post("/answer", answer);
        // GET fails with 500 and POST with 404, so each box shows which request failed.
        FServer.Routes().Get("/fail", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        FServer.Routes().Post("/fail", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        FServer.Routes().Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            // A redirect to a local file, used to check that redirects are not followed.
            res.set_redirect("file:///etc/passwd");
        });
        auto silent = [this](const httplib::Request&, httplib::Response& res) {
            // Sleeps well past the short timeouts the timeout test passes, so the read gives up
            // first.
            FServer.Nap(3s);
            res.set_content("late", "text/plain");
        };
        FServer.Routes().Get("/silent", silent);
        FServer.Routes().Post("/silent", silent);
        FServer.Start();
    }

    void Answer(std::string text) {
        std::lock_guard lock(FMutex);
        FAnswer = std::move(text);
    }

    std::mutex FMutex;
    std::string FAnswer;
    std::string FBody;
    std::string FContentType;
    test::TLocalHttpServer FServer;
};

struct TGetCase {
    std::string Answer;
    bool AsXml;
    std::string Expected;
};

TEST_F(NetUrlJKTest, ShortAnswersAreTrimmedLongOnesKeptAndXmlDeclared) {
    // 120 characters, long enough to be kept with its blanks, unlike the short answers below.
    const std::string spaced = "   " + std::string(117, 'x');
    const std::vector<TGetCase> cases = {
        {"1\r\n", false, "1"},
        {"1\r\n", true, "1"},
        {" -2 ", true, "-2"},
        {"", true, ""},
        {"\r\n\r\n", false, ""},
        {spaced, false, spaced},
        {spaced, true, kDeclaration + spaced},
        {"abc", true, kDeclaration + "abc"},
        {"<a>中</a>\n", true, kDeclaration + Gbk("<a>中</a>\n")},
        {"<a>中</a>\n", false, "<a>中</a>\n"},
    };
    for (const auto& c : cases) {
        Answer(c.Answer);
        EXPECT_EQ(TNetUrlJK().GetUrlText(FServer.Url("/answer"), c.AsXml), c.Expected) << c.Answer;
    }
    EXPECT_THAT(FUi.Messages(), IsEmpty());
}

TEST_F(NetUrlJKTest, FailedGetShowsOneBoxAndLogsWithoutTheCheckCode) {
    SetLogEnabled(true);
    // A failed GET yields "-1" and exactly one box, which names the HTTP status.
    EXPECT_EQ(TNetUrlJK().GetUrlText(FServer.Url("/fail?xmguid=G&xmpass=SECRET9"), true), "-1");
    EXPECT_THAT(FUi.Messages(),
                ElementsAre("提示|获得项目信息出错\n服务器没有接受这个请求（HTTP 状态 500），请稍后重试；"
                            "如果一直出现，请联系平台管理员。"));
    ExpectOwnedTopMost();
    const std::string log = LogText();
    // The log holds the URL with the check code masked, then a "str:= " line with the failure.
    EXPECT_THAT(log, HasSubstr("url:= " + FServer.Url("/fail?xmguid=G&xmpass=***")));
    EXPECT_THAT(log, HasSubstr("\r\nstr:= "));
    EXPECT_THAT(log, HasSubstr("500"));
    EXPECT_THAT(log, ::testing::Not(HasSubstr("SECRET9")));
}

TEST_F(NetUrlJKTest, RedirectsAreNotFollowed) {
    // The 302 is treated as a failure instead of being followed to the file URL.
    EXPECT_EQ(TNetUrlJK().GetUrlText(FServer.Url("/to-file"), false), "-1");
    EXPECT_THAT(FUi.Messages(),
                ElementsAre("提示|获得项目信息出错\n服务器没有接受这个请求（HTTP 状态 302），请稍后重试；"
                            "如果一直出现，请联系平台管理员。"));
}

TEST_F(NetUrlJKTest, ReadTimeOutEndsInTheFailurePath) {
    // GET fails with "-1" and POST with "", and each shows its own caption followed by the
    // no-answer text.
    EXPECT_EQ(TNetUrlJK(300).GetUrlText(FServer.Url("/silent"), false), "-1");
    EXPECT_EQ(TNetUrlJK(300).PostUrlForm(FServer.Url("/silent"), {{"a", "1"}}, TPostKind::SaveData), "");
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示|获得项目信息出错\n服务器长时间没有应答，请稍后重试。",
                                            "提示|保存数据失败，请重新保存\n服务器长时间没有应答，请稍后重试。"));
}

TEST_F(NetUrlJKTest, PostSendsTheFormBody) {
    Answer("1");
    const std::string xml = XmlBody("<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<Data a=\"" + Gbk("中 &") + "\"/>");
    EXPECT_EQ(TNetUrlJK().PostUrlForm(FServer.Url("/answer"),
                                      {{"xmguid", "G"}, {"xmpass", "P"}, {"rwguid", "R"}, {"xml", xml}},
                                      TPostKind::SaveData),
              "1");
    EXPECT_EQ(FContentType, "application/x-www-form-urlencoded");
    // The leading CRLF that XmlBody keeps becomes %0D%0A, and four fields mean a trailing '&'.
    EXPECT_EQ(FBody, "xmguid=G&xmpass=P&rwguid=R&xml=%0D%0A%3CData+a%3D%22%E4%B8%AD+%26%22%2F%3E&");
    EXPECT_THAT(FUi.Messages(), IsEmpty());
}

TEST_F(NetUrlJKTest, PostAnswersLoseLineBreaksAndSurroundingBlanks) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {" 1 \r\n", "1"}, {"1\r\n", "1"}, {"1 ", "1"}, {"\r\n-\r\n2\r\n", "-2"}, {"\n", ""}, {" 0", "0"}};
    for (const auto& [answer, expected] : cases) {
        Answer(answer);
        EXPECT_EQ(TNetUrlJK().PostUrlForm(FServer.Url("/answer"), {{"a", "1"}}, TPostKind::Other), expected);
    }
    EXPECT_THAT(FUi.Messages(), IsEmpty());
}

TEST_F(NetUrlJKTest, FailedPostShowsOnlyTheSaveMessage) {
    // A failed Commit shows only the transport's save message, with no code-table box on top.
    EXPECT_EQ(TNetUrlJK().PostUrlForm(FServer.Url("/fail"), {{"a", "1"}}, TPostKind::Commit), "");
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示|保存数据失败，请重新保存\n服务器没有接受这个请求（HTTP 状态 404），"
                                            "请稍后重试；如果一直出现，请联系平台管理员。"));
    ExpectOwnedTopMost();
}

TEST_F(NetUrlJKTest, HostileAnswersEndInDocumentedResults) {
    std::mt19937 random(7);
    std::string garbage(4096, '\0');
    for (auto& c : garbage)
        c = static_cast<char>(random());
    Answer(garbage);
    // 4096 random bytes are too long to be trimmed and come back unchanged from a non-XML GET.
    EXPECT_EQ(TNetUrlJK().GetUrlText(FServer.Url("/answer"), false), garbage);
    EXPECT_TRUE(StartsWith(TNetUrlJK().GetUrlText(FServer.Url("/answer"), true), kDeclaration));
    // The POST answer loses its CR and LF bytes and its surrounding blanks, and nothing else.
    EXPECT_EQ(TNetUrlJK().PostUrlForm(FServer.Url("/answer"), {{"a", "1"}}, TPostKind::SaveData).size(),
              Trim(ReplaceAll(ReplaceAll(garbage, "\r", ""), "\n", "")).size());

    // Each byte that cannot be converted turns into '?', here three of them.
    Answer("<a>\xff\xfe\xc3(</a>");
    EXPECT_EQ(TNetUrlJK().GetUrlText(FServer.Url("/answer"), true),
              kDeclaration + "<a>" + std::string(3, '?') + "(</a>");

    // A 10 MiB answer (10 << 20 bytes) comes back whole behind the declaration.
    const std::string big(10 << 20, 'A');
    Answer(big);
    EXPECT_EQ(TNetUrlJK().GetUrlText(FServer.Url("/answer"), true).size(), kDeclaration.size() + big.size());
    // Garbage codes take the table's last row.
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示：|保存项目信息过程出错！"));
}

} // namespace
} // namespace vorax
