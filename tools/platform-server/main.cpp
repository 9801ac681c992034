/*
 * Command-line entry that either seeds a data folder from a template or serves that folder over
 * HTTP on 127.0.0.1. main parses the options after the command and dispatches to RunSeed or
 * RunServe. Usage errors exit with 2, and any std::exception thrown on the way exits with 1.
 * RunServe blocks SIGINT and SIGTERM before any other thread exists, so a single waiter thread
 * receives them through sigwait and calls Stop. When Serve returns, the main thread marks the loop
 * finished and sends the waiter one more SIGTERM, so join cannot hang when no signal ever came.
 */
#include "platform_server.h"
#include "seeding.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <pthread.h>
#include <thread>

namespace {

const char* const kUsage =
    "usage: vorax-platform-server seed --data DIR --template FOLDER_OR_PACKAGE [--projects N]\n"
    "                                  [--project-data DATA_XML]\n"
    "       vorax-platform-server serve --data DIR [--port N] [--no-control]\n"
    "Without --port it listens on 8090, where the client's default addresses point; --port 0 picks a free port.\n"
    "The package password is the shared setting VORAX_PACKAGE_PASSWORD (default: the platform's).\n";

// "--name value" pairs and bare "--flag"s after the command.
bool ParseOptions(int argc, char** argv, std::map<std::string, std::string>& options) {
    // argv[1] is the command, so options start at index 2. Example: "serve --data d --no-control"
    // gives {"--data": "d", "--no-control": "1"}.
    for (int i = 2; i < argc; ++i) {
        std::string key = argv[i];
        // A word without a leading "--" makes the whole command line a usage error. A repeated
        // option keeps its last value.
        if (key.rfind("--", 0) != 0)
            return false;
        // --no-control is the only flag that takes no value. Any other name must be followed by a
        // value, so a trailing "--port" fails.
        if (key == "--no-control")
            options[key] = "1";
        else if (i + 1 < argc)
            options[key] = argv[++i];
        else
            return false;
    }
    return true;
}

int RunSeed(std::map<std::string, std::string>& options) {
    if (!options.count("--data") || !options.count("--template")) {
        std::cerr << kUsage;
        return 2;
    }
    vorax::TSeedOptions seed;
    seed.DataFolder = options["--data"];
    seed.Template = options["--template"];
    // std::stoi throws on text that is not a number, and main's catch turns that into exit code 1.
    if (options.count("--projects"))
        seed.Projects = std::stoi(options["--projects"]);
    if (options.count("--project-data"))
        seed.ProjectData = options["--project-data"];
    std::cout << vorax::Seed(seed).dump(2) << std::endl;
    return 0;
}

int RunServe(std::map<std::string, std::string>& options) {
    if (!options.count("--data")) {
        std::cerr << kUsage;
        return 2;
    }
    vorax::TServerOptions serve;
    serve.DataFolder = options["--data"];
    // Without --port the default port is used. An explicit "--port 0" reaches Bind as 0, which
    // picks a free port.
    serve.Port = options.count("--port") ? std::stoi(options["--port"]) : vorax::kDefaultPort;
    serve.Control = !options.count("--no-control");

    // Signals go to one waiting thread only, which stops the server from outside the handlers.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // This runs in the main thread before the server or waiter exists, so every later thread
    // inherits the blocked mask. The two signals therefore arrive only through sigwait instead of
    // ending the process.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    vorax::TPlatformServer server(serve);
    int port = server.Bind();
    if (port <= 0) {
        // Bind returns minus errno, so the sign is flipped back for strerror. EADDRINUSE gets its
        // own hint.
        std::cerr << "vorax-platform-server: cannot listen on 127.0.0.1:" << serve.Port << ": "
                  << (port == -EADDRINUSE ? "address in use (another server runs there?)" : std::strerror(-port))
                  << "\n";
        return 1;
    }
    // The line is flushed at once because it is the only place a port chosen by --port 0 becomes
    // visible.
    std::printf("listening on http://127.0.0.1:%d/\n", port);
    std::fflush(stdout);
    std::atomic<bool> finished{false};
    // The lambda captures locals by reference; the join below keeps them alive for as long as the
    // thread runs.
    std::thread waiter([&server, &stopSignals, &finished] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        // A signal that comes before the listen loop runs finds nothing to stop yet: repeat until it has ended.
        while (!finished) {
            server.Stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    bool served = server.Serve();
    finished = true;
    // If no signal has come, the waiter is still in sigwait. This SIGTERM is blocked in that
    // thread too, so it satisfies the sigwait, the waiter sees finished and returns. If the waiter
    // has already left sigwait, the signal just stays pending.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    return served ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << kUsage;
        return 2;
    }
    std::string command = argv[1];
    std::map<std::string, std::string> options;
    // Options are validated before the command is recognised, so a bad option is reported even for
    // an unknown command.
    if (!ParseOptions(argc, argv, options)) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        if (command == "seed")
            return RunSeed(options);
        if (command == "serve")
            return RunServe(options);
    } catch (const std::exception& error) {
        std::cerr << "vorax-platform-server: " << error.what() << "\n";
        return 1;
    }
    // An unknown command falls through to the usage text with exit code 2.
    std::cerr << kUsage;
    return 2;
}
