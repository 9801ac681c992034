#pragma once

// An in-process HTTP server on 127.0.0.1 with a free port, for tests of the network code.
// Header-only: users link Threads and have cpp-httplib on the include path.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace vorax::test {

class TLocalHttpServer {
public:
    TLocalHttpServer() { FPort = FServer.bind_to_any_port("127.0.0.1"); }
    ~TLocalHttpServer() { Stop(); }
    TLocalHttpServer(const TLocalHttpServer&) = delete;
    TLocalHttpServer& operator=(const TLocalHttpServer&) = delete;

    // Register the routes first, then start.
    httplib::Server& Routes() { return FServer; }

    void Start() {
        FThread = std::thread([this] { FServer.listen_after_bind(); });
        while (!FServer.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // Closes the port; a server never started is started first, since only a running one closes it.
    void Stop() {
        if (!FThread.joinable() && !FStopping)
            Start();
        FStopping = true;
        if (FThread.joinable()) {
            FServer.stop();
            FThread.join();
        }
    }

    int Port() const { return FPort; }
    std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(FPort) + path; }

    // Waits up to `duration`, cut short when the server stops, so a slow handler never holds up Stop.
    void Nap(std::chrono::milliseconds duration) const {
        const auto end = std::chrono::steady_clock::now() + duration;
        while (!FStopping && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

private:
    httplib::Server FServer;
    std::thread FThread;
    std::atomic<bool> FStopping{false};
    int FPort = 0;
};

} // namespace vorax::test
