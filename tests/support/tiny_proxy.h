/*
 * Runs a tinyproxy child process on a free loopback port for one test and stops it when the object
 * is destroyed. The constructor picks a port, writes a config with basic authentication and a log
 * file into the given folder, then forks and execs the program. It returns only once the port
 * accepts connections; otherwise it stops the child and throws. Port() gives the chosen port to
 * the test, and Available() lets a test skip when the program is missing.
 */
#pragma once

// A real tinyproxy on 127.0.0.1 with basic authentication, started for one test and stopped after it.
// Header-only, POSIX.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

namespace vorax::test {

class TTinyProxy {
public:
    // Only the fixed path in kProgram is checked, so a tinyproxy installed anywhere else counts as
    // absent.
    static bool Available() { return std::filesystem::exists(kProgram); }

    TTinyProxy(const std::filesystem::path& folder, const std::string& user, const std::string& password)
        : FPort(FreePort()) {
        const auto config = folder / "tinyproxy.conf";
        std::ofstream(config) << "Port " << FPort << "\nListen 127.0.0.1\nTimeout 30\nMaxClients 20\n"
                              << "BasicAuth " << user << " " << password << "\nLogLevel Info\n"
                              << "LogFile \"" << (folder / "tinyproxy.log").string() << "\"\n";
        // The child replaces itself with tinyproxy, where -d keeps it in the foreground so FPid
        // stays the process to signal. If execl returns, _exit(127) ends the child without running
        // the parent's destructors or flushing copied stdio buffers.
        FPid = fork();
        if (FPid == 0) {
            execl(kProgram, kProgram, "-d", "-c", config.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // A negative FPid means fork failed. Otherwise a child that never listens is terminated
        // and reaped here, because a destructor never runs for an object whose constructor throws.
        if (FPid < 0 || !WaitUntilListening()) {
            if (FPid > 0) {
                kill(FPid, SIGTERM);
                waitpid(FPid, nullptr, 0);
            }
            throw std::runtime_error("tinyproxy did not start");
        }
    }

    // SIGTERM followed by a blocking waitpid leaves no zombie process behind after the test.
    ~TTinyProxy() {
        if (FPid > 0) {
            kill(FPid, SIGTERM);
            waitpid(FPid, nullptr, 0);
        }
    }
    TTinyProxy(const TTinyProxy&) = delete;
    TTinyProxy& operator=(const TTinyProxy&) = delete;

    int Port() const { return FPort; }

private:
    static constexpr const char* kProgram = "/usr/bin/tinyproxy";

    static sockaddr_in Loopback(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    // Binds a throwaway socket to port 0, reads back the port the kernel assigned, and closes the
    // socket so tinyproxy can bind that port next.
    static int FreePort() {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback(0);
        socklen_t length = sizeof address;
        bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
        close(s);
        return ntohs(address.sin_port);
    }

    // Polls up to 500 times, 10 ms apart, for about five seconds in all. It gives up early if the
    // child has exited, using WNOHANG so the check does not block, and succeeds on the first TCP
    // connect that works.
    bool WaitUntilListening() const {
        for (int i = 0; i < 500; ++i) {
            if (waitpid(FPid, nullptr, WNOHANG) == FPid)
                return false;
            const int s = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address = Loopback(FPort);
            const bool up = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            close(s);
            if (up)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    int FPort;
    pid_t FPid = -1;
};

} // namespace vorax::test
