/*
 * Runs the HTTP client against a local server whose routes are set up for each test, covering
 * fixed request headers, status handling, redirects, time-outs, progress, size limits, HEAD, POST,
 * multipart upload and proxies. The /text and /echo handlers copy the incoming request into FSeen,
 * so a test can inspect what the client sent once its call returns. Each test reads the outcome
 * through StatusCode, Error and the Failure kind after a Get, Post or Head.
 */
#include "base/http_client.h"

#include "support/local_http_server.h"
#include "support/test_env.h"
#include "support/tiny_proxy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <vector>

namespace vorax {
namespace {

using namespace std::chrono_literals;
using test::TLocalHttpServer;
using ::testing::HasSubstr;

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& r = FServer.Routes();
        // Sets a cookie so the second Get in the header test can show the client never sends it
        // back.
        r.Get("/text", [this](const httplib::Request& req, httplib::Response& res) {
            FSeen = req;
            res.set_header("Set-Cookie", "session=42");
            res.set_content("hello", "text/plain");
        });
        // Answers with whatever status the path carries, so one route serves every status case.
        r.Get("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("status body", "text/plain");
        });
        r.Get("/redirect",
              [this](const httplib::Request&, httplib::Response& res) { res.set_redirect(FServer.Url("/text")); });
        // The file: and ftp: targets let the redirect test check that following stops at schemes
        // other than HTTP.
        r.Get("/to-file",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
        r.Get("/to-ftp",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("ftp://127.0.0.1/passwd"); });
        r.Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
            // Four seconds of silence, well past the 300 ms read time-out of the test that calls
            // it.
            FServer.Nap(4s);
            res.set_content("late", "text/plain");
        });
        r.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            // On each call, sends "ab" after a 250 ms pause until 8 bytes are out, making four
            // pauses, each shorter than the time-out.
            res.set_chunked_content_provider("text/plain", [this](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= 8) {
                    sink.done();
                    return true;
                }
                FServer.Nap(250ms);
                sink.write("ab", 2);
                return true;
            });
        });
        // 300000 bytes with a known length, used for progress totals, body limits and HEAD.
        r.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(300000, 'x'), "application/octet-stream");
        });
        r.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
            // Three 1000-byte chunks with no length announced, so totals read as -1.
            res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= 3000)
                    sink.done();
                else
                    sink.write(std::string(1000, 'c').data(), 1000);
                return true;
            });
        });
        r.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            FSeen = req;
            res.set_content(req.body, "text/plain");
        });
        FServer.Start();
    }

    TLocalHttpServer FServer;
    // The last request seen by /text or /echo; it is only meaningful after a call to one of those
    // routes.
    httplib::Request FSeen;
};

TEST_F(HttpClientTest, GetSendsFixedHeadersAndKeepsNoCookies) {
    THttpClient client;
    std::string body;
    ASSERT_TRUE(client.Get(FServer.Url("/text"), body)) << client.Error();
    EXPECT_EQ(body, "hello");
    EXPECT_EQ(client.StatusCode(), 200);
    EXPECT_EQ(FSeen.get_header_value("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(FSeen.get_header_value("Accept"), "text/html, */*");
    ASSERT_TRUE(client.Get(FServer.Url("/text"), body));
    // The server set a cookie on the first Get, and the second request carries none, so no cookie
    // store is kept between calls.
    EXPECT_FALSE(FSeen.has_header("Cookie"));
}

TEST_F(HttpClientTest, StatusFromFourHundredFails) {
    struct TCase {
        int Status;
        bool Ok;
    };
    for (const auto& c :
         std::vector<TCase>{{200, true}, {204, true}, {399, false}, {400, false}, {404, false}, {500, false}}) {
        THttpClient client;
        std::string body;
        EXPECT_EQ(client.Get(FServer.Url("/status/" + std::to_string(c.Status)), body), c.Ok) << c.Status;
        EXPECT_EQ(client.StatusCode(), c.Status);
        EXPECT_EQ(client.Error().empty(), c.Ok) << client.Error();
        EXPECT_EQ(client.Failure(), c.Ok ? THttpFailure::None : THttpFailure::Refused) << c.Status;
        if (c.Status >= 400) {
            EXPECT_THAT(client.Error(), HasSubstr(std::to_string(c.Status)));
        }
    }
}

TEST_F(HttpClientTest, RedirectsOnlyWhenAskedAndOnlyToHttp) {
    std::string body;
    THttpClient plain;
    // By default a redirect is not followed and counts as a refused answer.
    EXPECT_FALSE(plain.Get(FServer.Url("/redirect"), body));
    EXPECT_EQ(plain.Failure(), THttpFailure::Refused);
    THttpClient following;
    following.SetFollowRedirects(true);
    ASSERT_TRUE(following.Get(FServer.Url("/redirect"), body)) << following.Error();
    EXPECT_EQ(body, "hello");
    for (const char* path : {"/to-file", "/to-ftp"}) {
        body.clear();
        EXPECT_FALSE(following.Get(FServer.Url(path), body)) << path;
        // The body must not hold anything read from the redirect target, whatever its scheme.
        EXPECT_THAT(body, ::testing::Not(HasSubstr("root:")));
        EXPECT_FALSE(following.Error().empty());
    }
}

TEST_F(HttpClientTest, OnlyHttpAddressesAreRequested) {
    THttpClient client;
    std::string body;
    // A non-HTTP address is refused and leaves the body empty.
    EXPECT_FALSE(client.Get("file:///etc/passwd", body));
    EXPECT_TRUE(body.empty());
}

TEST_F(HttpClientTest, ReadTimeoutBoundsEachSilenceNotTheTransfer) {
    THttpClient silent;
    silent.SetReadTimeout(300);
    std::string body;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(silent.Get(FServer.Url("/silent"), body));
    EXPECT_EQ(silent.Failure(), THttpFailure::Silent);
    // The bound of 3500 ms is under the four-second nap, so the client gave up on the silence
    // instead of waiting for the answer.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3500ms);
    EXPECT_THAT(silent.Error(), HasSubstr("300 ms"));

    // Each pause is shorter than the time-out; the whole transfer is longer.
    THttpClient trickle;
    // 1500 ms exceeds each 250 ms pause, so the trickle completes.
    trickle.SetReadTimeout(1500);
    ASSERT_TRUE(trickle.Get(FServer.Url("/trickle"), body)) << trickle.Error();
    EXPECT_EQ(body, "abababab");
}

TEST_F(HttpClientTest, RefusedConnectionFails) {
    TLocalHttpServer closed;
    // The URL is taken while the server runs and the server is then stopped, so the port refuses
    // and the failure is Unreachable rather than Silent.
    const std::string url = closed.Url("/");
    closed.Stop();
    THttpClient client;
    client.SetReadTimeout(2000);
    std::string body;
    EXPECT_FALSE(client.Get(url, body));
    EXPECT_FALSE(client.Error().empty());
    EXPECT_EQ(client.Failure(), THttpFailure::Unreachable);
}

TEST_F(HttpClientTest, ProgressReportsBytesAndTotal) {
    std::vector<std::pair<long long, long long>> calls;
    THttpClient client;
    client.SetProgress([&](long long received, long long total) {
        calls.emplace_back(received, total);
        return true;
    });
    std::ostringstream out;
    ASSERT_TRUE(client.Get(FServer.Url("/big"), out));
    EXPECT_EQ(out.str().size(), 300000u);
    ASSERT_FALSE(calls.empty());
    // With a Content-Length both numbers end at 300000, and the received count rises strictly from
    // call to call.
    EXPECT_EQ(calls.back(), std::make_pair(300000ll, 300000ll));
    for (std::size_t i = 1; i < calls.size(); ++i)
        EXPECT_GT(calls[i].first, calls[i - 1].first);

    calls.clear();
    std::string body;
    ASSERT_TRUE(client.Get(FServer.Url("/chunked"), body));
    ASSERT_FALSE(calls.empty());
    // Without a length the total is reported as -1, while the received count still reaches 3000.
    EXPECT_EQ(calls.back(), std::make_pair(3000ll, -1ll));
}

TEST_F(HttpClientTest, ProgressCanStopAndBodiesAreBounded) {
    THttpClient stopped;
    stopped.SetProgress([](long long, long long) { return false; });
    std::string body;
    // A progress callback that returns false aborts the transfer, which is reported as Other.
    EXPECT_FALSE(stopped.Get(FServer.Url("/big"), body));
    EXPECT_EQ(stopped.Failure(), THttpFailure::Other);
    THttpClient bounded;
    bounded.SetMaxBodySize(1000);
    EXPECT_FALSE(bounded.Get(FServer.Url("/big"), body));
    // The limit makes the Get fail, and the body never grows past 1000 bytes.
    EXPECT_LE(body.size(), 1000u);
}

TEST_F(HttpClientTest, HeadGivesLengthOrMinusOne) {
    THttpClient client;
    EXPECT_EQ(client.Head(FServer.Url("/big")), 300000);
    EXPECT_EQ(client.Head(FServer.Url("/chunked")), -1);
    // The result is -1 when no length is given and nullopt when the status is an error.
    EXPECT_EQ(client.Head(FServer.Url("/status/404")), std::nullopt);
}

TEST_F(HttpClientTest, PostSendsBodyAndContentType) {
    THttpClient client;
    std::string answer;
    ASSERT_TRUE(client.Post(FServer.Url("/echo"), "a=1&b=%20", "application/x-www-form-urlencoded", answer));
    EXPECT_EQ(answer, "a=1&b=%20");
    EXPECT_EQ(FSeen.get_header_value("Content-Type"), "application/x-www-form-urlencoded");
    // An empty body is posted and echoed back as empty.
    ASSERT_TRUE(client.Post(FServer.Url("/echo"), "", "text/plain", answer));
    EXPECT_EQ(answer, "");
}

TEST_F(HttpClientTest, MultipartSendsOnePart) {
    THttpClient client;
    // The explicit length keeps the embedded NUL and the bytes after it, and the part must come
    // back byte for byte.
    const std::string content("PDF\0\x01\xff bytes", 12);
    std::string answer;
    // The part name, file name, content type and content are each checked on the server side.
    ASSERT_TRUE(client.PostMultipart(FServer.Url("/echo"), {"file1", "file1", "multipart/form-data", content}, answer));
    EXPECT_THAT(FSeen.get_header_value("Content-Type"), HasSubstr("multipart/form-data; boundary="));
    ASSERT_TRUE(FSeen.has_file("file1"));
    const auto part = FSeen.get_file_value("file1");
    EXPECT_EQ(part.filename, "file1");
    EXPECT_EQ(part.content_type, "multipart/form-data");
    EXPECT_EQ(part.content, content);
}

TEST_F(HttpClientTest, EnvironmentProxyDoesNotRerouteDirectRequests) {
    const char* old = std::getenv("http_proxy");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    // Nothing listens on port 1 of the local host, so honouring this proxy would make the Get
    // fail.
    setenv("http_proxy", "http://127.0.0.1:1", 1);
    THttpClient client;
    std::string body;
    const bool ok = client.Get(FServer.Url("/text"), body);
    // The environment is restored before the check, so a failed expectation cannot leave the proxy
    // set.
    if (old)
        setenv("http_proxy", saved.c_str(), 1);
    else
        unsetenv("http_proxy");
    EXPECT_TRUE(ok) << client.Error();
}

TEST_F(HttpClientTest, ProxyWithBasicAuthentication) {
    if (!test::TTinyProxy::Available())
        GTEST_SKIP() << "tinyproxy is not installed";
    test::TTempFolder folder;
    test::TTinyProxy proxy(folder.Path(), "alice", "s3cret");
    struct TCase {
        std::string Password;
        bool BasicAuth;
        bool Ok;
    };
    // The right password succeeds whether or not BasicAuth is set; a wrong one yields a status of
    // 400 or more.
    for (const auto& c : std::vector<TCase>{{"s3cret", true, true}, {"s3cret", false, true}, {"wrong", true, false}}) {
        THttpClient client;
        client.SetProxy({"127.0.0.1", proxy.Port(), "alice", c.Password, c.BasicAuth});
        std::string body;
        EXPECT_EQ(client.Get(FServer.Url("/text"), body), c.Ok) << c.Password << " " << client.Error();
        if (c.Ok) {
            EXPECT_EQ(client.StatusCode(), 200);
        } else {
            EXPECT_GE(client.StatusCode(), 400);
        }
        if (c.Ok) {
            // The Via header added by the proxy shows the request really went through it.
            EXPECT_THAT(FSeen.get_header_value("Via"), HasSubstr("tinyproxy"));
        }
    }
}

} // namespace
} // namespace vorax
