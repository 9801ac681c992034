// Slow and greedy clients must not hold the stand-in: others are served beside them, and a body
// beyond its endpoint's limit is refused before it is read.
#include "platform_fixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace vorax::test {
namespace {

// A raw connection to the server, for requests no well-behaved client would send.
class TRawConnection {
public:
    // Connects to the loopback address on the given port. A refused connection is recorded, not
    // thrown, so the test can assert on Connected().
    explicit TRawConnection(int port) : FSocket(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        FConnected = ::connect(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        // A five-second receive timeout bounds StatusLine, so a server that never answers fails
        // the test instead of hanging it.
        timeval timeout{5, 0};
        ::setsockopt(FSocket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    }
    ~TRawConnection() { ::close(FSocket); }
    TRawConnection(const TRawConnection&) = delete;
    TRawConnection& operator=(const TRawConnection&) = delete;

    bool Connected() const { return FConnected; }
    // MSG_NOSIGNAL keeps a send on a connection the server has closed from raising SIGPIPE and
    // ending the test program. The result is ignored because refusal is judged from the answer.
    void Send(const std::string& bytes) { (void)!::send(FSocket, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    // The first line of the answer, empty when none comes within five seconds.
    std::string StatusLine() {
        std::string line;
        char c;
        // Reads one byte at a time and stops at the first '\r', at 200 characters, or when recv
        // returns anything but one byte (timeout, close or error).
        while (line.size() < 200 && ::recv(FSocket, &c, 1, 0) == 1 && c != '\r')
            line += c;
        return line;
    }

private:
    int FSocket;
    bool FConnected = false;
};

struct TSlowClient {
    const char* Name;
    // Sent once on connecting, then one byte of `trickle` a second.
    const char* Opening;
    const char* Trickle;
};

class SlowClientTest : public TPlatformServerTest, public ::testing::WithParamInterface<TSlowClient> {};

// Sixteen connections each send their opening and then hold the server, while the main thread
// checks that ordinary requests are still answered.
TEST_P(SlowClientTest, OthersAreServedBesideSixteenOfThem) {
    std::vector<std::unique_ptr<TRawConnection>> slow;
    for (int i = 0; i < 16; ++i) {
        slow.push_back(std::make_unique<TRawConnection>(Env().Process->Port()));
        ASSERT_TRUE(slow.back()->Connected());
        slow.back()->Send(GetParam().Opening);
    }
    std::atomic<bool> done{false};
    const std::string trickle = GetParam().Trickle;
    // Cycles through the trickle text one character per connection about once a second. It sleeps
    // in 100 ms steps so that setting done ends it within about 100 ms.
    std::thread trickler([&] {
        for (std::size_t at = 0; !done; ++at) {
            for (auto& connection : slow)
                if (!trickle.empty())
                    connection->Send(std::string(1, trickle[at % trickle.size()]));
            for (int i = 0; i < 10 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    // Three rounds with two-second connect and read timeouts. A server stuck on the slow clients
    // would let a request time out, and the ASSERT would fail.
    for (int round = 0; round < 3; ++round) {
        httplib::Client client = Client();
        client.set_connection_timeout(2, 0);
        client.set_read_timeout(2, 0);
        auto answer = client.Get("/__control/settings");
        ASSERT_TRUE(answer) << GetParam().Name << " round " << round;
        EXPECT_EQ(answer->status, 200);
    }
    // Setting done before join lets the trickler leave its loop, so the join returns.
    done = true;
    trickler.join();
}

INSTANTIATE_TEST_SUITE_P(
    Clients, SlowClientTest,
    ::testing::Values(TSlowClient{"Silent", "", ""},
                      TSlowClient{"TricklingHeaders", "GET /__control/settings HTTP/1.1\r\n", "X-Slow: 1\r\n"},
                      TSlowClient{"TricklingBody",
                                  "POST /daomodule/savexmdata.action HTTP/1.1\r\nHost: x\r\n"
                                  "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 100000\r\n\r\n",
                                  "a=1&"}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TOversizedBody {
    const char* Name;
    const char* Path;
    std::size_t Length;
};

class OversizedBodyTest : public TPlatformServerTest, public ::testing::WithParamInterface<TOversizedBody> {};

TEST_P(OversizedBodyTest, IsRefusedBeforeItIsRead) {
    TRawConnection connection(Env().Process->Port());
    ASSERT_TRUE(connection.Connected());
    connection.Send(std::string("POST ") + GetParam().Path + " HTTP/1.1\r\nHost: x\r\n" +
                    "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                    std::to_string(GetParam().Length) + "\r\n\r\na=1");
    // Only "a=1" of the declared length is sent, so a 413 here shows the server refused based on
    // the Content-Length header alone. The first 12 characters are the protocol and status code.
    EXPECT_EQ(connection.StatusLine().substr(0, 12), "HTTP/1.1 413");
    // The server stays at the service of others.
    EXPECT_FALSE(Control("state").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, OversizedBodyTest,
    ::testing::Values(TOversizedBody{"FormOf200MB", "/daomodule/savexmdata.action", std::size_t{200} << 20},
                      TOversizedBody{"BlockOf2MB", "/xmdatareg/tamor/web/tempupload.php", std::size_t{2} << 20},
                      TOversizedBody{"AttachmentOf100MB", "/daomodule/uploadxmattachfile.php", std::size_t{100} << 20},
                      TOversizedBody{"SmallFormOf2MB", "/daomodule/xmcommit.action", std::size_t{2} << 20}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace vorax::test
