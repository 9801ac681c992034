/*
 * Tests the proxy settings layer against an in-process HTTP server and a real tinyproxy that
 * requires a user name and password. The server's one route records the request's Via header and
 * target under a mutex, so a test can tell whether a request came through tinyproxy. The scripted
 * UI hands out queued yes/no answers and proxy dialog fields in order, and records each message
 * and dialog shown. TServerTest switches the proxy off before and after each test, so the tests do
 * not depend on one another.
 */
#include "server/proxy_data.h"

#include "base/http_client.h"
#include "server_test_env.h"
#include "support/local_http_server.h"
#include "support/tiny_proxy.h"

#include <gmock/gmock.h>

#include <memory>
#include <mutex>

namespace vorax {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// This is the message shown each time a proxy check fails.
const std::string kBadProxy = "提示:|代理服务器信息设置错误或者代理服务器不可用，请重新设置！";

// A platform stand-in that tells whether a request came through the proxy, and a real tinyproxy.
class ProxyDataTest : public test::TServerTest {
protected:
    void SetUp() override {
        TServerTest::SetUp();
        // The test is skipped rather than failed on machines without tinyproxy.
        if (!test::TTinyProxy::Available())
            GTEST_SKIP() << "tinyproxy is not installed";
        FServer.Routes().Get("/daomodule/getxmstate.action",
                             [this](const httplib::Request& req, httplib::Response& res) {
                                 // The handler runs on a server thread while the test thread reads
                                 // FVia and FQuery, hence the lock.
                                 std::lock_guard lock(FMutex);
                                 FVia = req.get_header_value("Via");
                                 FQuery = req.target;
                                 // The body does not matter here; the proxy tests only ask whether
                                 // the request arrived.
                                 res.set_content("-1", "text/html");
                             });
        FServer.Start();
        // The proxy accepts only user "alice" with password "s3cret", so a different password or
        // user in a test is refused.
        FProxy = std::make_unique<test::TTinyProxy>(FProxyFolder.Path(), "alice", "s3cret");
    }

    // Gives the dialog values for this proxy, with only the password varied by the test.
    TProxyFields Fields(const std::string& password) const { return {"127.0.0.1", FProxy->Port(), "alice", password}; }

    // True when a request of client reached the server through the proxy.
    bool GoesThroughProxy(THttpClient& client) {
        std::string body;
        // A request that does not complete counts as not proxied.
        if (!client.Get(FServer.Url("/daomodule/getxmstate.action"), body))
            return false;
        std::lock_guard lock(FMutex);
        // tinyproxy names itself in the Via header it adds. A direct request carries no such
        // header.
        return FVia.find("tinyproxy") != std::string::npos;
    }

    std::vector<std::string> ProxyDialogs() const {
        std::vector<std::string> servers;
        // Each proxy dialog records the server text it was opened with.
        for (const auto& i : FUi.Interactions())
            if (i.Kind == "proxy")
                servers.push_back(i.Text);
        return servers;
    }

    std::mutex FMutex;
    std::string FVia;
    std::string FQuery;
    test::TLocalHttpServer FServer;
    test::TTempFolder FProxyFolder;
    std::unique_ptr<test::TTinyProxy> FProxy;
};

TEST_F(ProxyDataTest, ApplyProxyRoutesOnlyWhenSwitchedOn) {
    // The proxy address is stored but switched off, so ApplyProxy must leave the client direct.
    // Only after UseProxy is set does a new client go through the proxy.
    ProxyData() = {FProxy->Port(), "127.0.0.1", false, "s3cret", "alice"};
    THttpClient direct;
    ApplyProxy(direct);
    EXPECT_FALSE(GoesThroughProxy(direct));
    ProxyData().UseProxy = true;
    THttpClient proxied;
    ApplyProxy(proxied);
    EXPECT_TRUE(GoesThroughProxy(proxied));
}

TEST_F(ProxyDataTest, RightCredentialsAreTestedAppliedAndKept) {
    // The queue supplies "Yes" to the connection-failure question, then the dialog values.
    // AskForProxy returns "1" once the entered proxy passes its check, and FQuery shows that the
    // check requested getxmstate.action.
    FUi.QueueAnswer(TMsgResult::Yes);
    FUi.QueueProxy(Fields("s3cret"));
    THttpClient client;
    EXPECT_EQ(AskForProxy(client, FServer.Url("/")), "1");
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示：|网络连接失败，是否使用代理服务器连接网络？"));
    EXPECT_EQ(ProxyDialogs().size(), 1u);
    EXPECT_EQ(FQuery, "/daomodule/getxmstate.action");
    EXPECT_TRUE(ProxyData().UseProxy);
    EXPECT_EQ(ProxyData().Port, FProxy->Port());
    EXPECT_TRUE(GoesThroughProxy(client));
    ExpectOwnedTopMost();
}

// The wrong password is refused, which shows the bad-proxy message. The dialog then reopens: it
// was first shown with an empty server, and the second time with the server the user had entered.
TEST_F(ProxyDataTest, WrongCredentialsReopenTheDialogWithTheEnteredValues) {
    FUi.QueueAnswer(TMsgResult::Yes);
    auto wrong = Fields("wrong");
    wrong.Server = "127.0.0.1";
    FUi.QueueProxy(wrong);
    FUi.QueueProxy(Fields("s3cret"));
    THttpClient client;
    EXPECT_EQ(AskForProxy(client, FServer.Url("/")), "1");
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示：|网络连接失败，是否使用代理服务器连接网络？", kBadProxy));
    EXPECT_THAT(ProxyDialogs(), ElementsAre("", "127.0.0.1"));
    EXPECT_TRUE(GoesThroughProxy(client));
}

// A cancelled second dialog, queued as nullopt, ends the prompt with "0" and leaves the proxy off.
TEST_F(ProxyDataTest, CancellingSwitchesTheProxyOff) {
    FUi.QueueAnswer(TMsgResult::Yes);
    FUi.QueueProxy(Fields("wrong"));
    FUi.QueueProxy(std::nullopt);
    THttpClient client;
    EXPECT_EQ(AskForProxy(client, FServer.Url("/")), "0");
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示：|网络连接失败，是否使用代理服务器连接网络？", kBadProxy));
    EXPECT_FALSE(ProxyData().UseProxy);
}

TEST_F(ProxyDataTest, NothingIsAskedWhenDeclinedOrAlreadyOn) {
    // A "No" answer returns "0" without opening the dialog.
    FUi.QueueAnswer(TMsgResult::No);
    THttpClient client;
    EXPECT_EQ(AskForProxy(client, FServer.Url("/")), "0");
    EXPECT_THAT(ProxyDialogs(), IsEmpty());
    FUi.Clear();
    // When the proxy is already on, AskForProxy returns "0" and shows nothing at all, not even the
    // question.
    ProxyData().UseProxy = true;
    EXPECT_EQ(AskForProxy(client, FServer.Url("/")), "0");
    EXPECT_THAT(FUi.Interactions(), IsEmpty());
}

TEST_F(ProxyDataTest, TestProxyAcceptsACancelAndAnyCompletedRequest) {
    // With "0" as the switch the address is not checked, so even port 1 gives "1". With "1" the
    // proxy is tried, and only a completed request gives "1".
    EXPECT_EQ(TestProxy(FServer.Url("/"), "127.0.0.1", 1, "0", "", ""), "1");
    EXPECT_EQ(TestProxy(FServer.Url("/"), "127.0.0.1", FProxy->Port(), "1", "s3cret", "alice"), "1");
    EXPECT_THAT(FUi.Messages(), IsEmpty());
    EXPECT_EQ(TestProxy(FServer.Url("/"), "127.0.0.1", FProxy->Port(), "1", "s3cret", "bob"), "0");
    // The port of a server that was started and then stopped has no listener, so the proxy
    // connection fails.
    test::TLocalHttpServer closed;
    const int closedPort = closed.Port();
    closed.Stop();
    EXPECT_EQ(TestProxy(FServer.Url("/"), "127.0.0.1", closedPort, "1", "s3cret", "alice"), "0");
    // Only the two failed checks show the bad-proxy message, one each. The successful check shows
    // nothing.
    EXPECT_THAT(FUi.Messages(), ElementsAre(kBadProxy, kBadProxy));
}

} // namespace
} // namespace vorax
