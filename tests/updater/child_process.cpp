/*
 * Starts a program for an updater test, with its standard output on a pipe and a merged
 * environment, and later reaps it. The constructor spawns the process and keeps its pid in FPid
 * and the pipe's read end in FOut. ReadLine reads from that pipe. Wait polls for the exit, kills
 * the process on timeout and sets FPid to -1, so later Wait calls return -1 and the destructor
 * sends no signal. The destructor sends SIGTERM to a process that still runs, waits up to ten
 * seconds through Wait, and closes the pipe.
 */
#include "child_process.h"

#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string_view>
#include <thread>

// The process's own environment, which POSIX leaves for programs to declare themselves.
extern char** environ;

namespace vorax::test {

TChildProcess::TChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                             const std::vector<std::string>& environment) {
    // Given entries replace inherited ones of the same name.
    std::vector<std::string> env(environment);
    for (char** entry = environ; *entry; ++entry) {
        std::string_view inherited(*entry);
        bool replaced = false;
        for (const std::string& given : environment)
            replaced = replaced || inherited.substr(0, inherited.find('=') + 1) == given.substr(0, given.find('=') + 1);
        if (!replaced)
            env.emplace_back(inherited);
    }
    // envp and argv point into the strings of env and args. Both vectors must stay alive and
    // unchanged until posix_spawn returns.
    std::vector<char*> envp;
    for (auto& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    // argv[0] is the program path itself, followed by the caller's arguments.
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    int fds[2];
    if (::pipe(fds) != 0)
        throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    // The child drops its copy of the read end, so the pipe holds only the parent's reader.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // posix_spawn, unlike posix_spawnp, does no PATH search, so `program` must be a path. It
    // returns an error number instead of setting errno.
    int rc = ::posix_spawn(&FPid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    FOut = fds[0];
    if (rc != 0)
        throw std::runtime_error("cannot start " + program);
}

TChildProcess::~TChildProcess() {
    if (FPid > 0) {
        ::kill(FPid, SIGTERM);
        // SIGTERM first. Wait sends SIGKILL if the process is still there after ten seconds.
        Wait(10);
    }
    if (FOut >= 0)
        ::close(FOut);
}

// Reads one byte at a time, so nothing past the newline is taken from the pipe. On end-of-file or
// an error it returns what it has, which may be empty.
std::string TChildProcess::ReadLine() {
    std::string line;
    char c = 0;
    while (::read(FOut, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

int TChildProcess::Wait(int seconds) {
    if (FPid <= 0)
        return -1;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    // WNOHANG returns 0 while the child runs. The loop checks every 20 ms until the deadline.
    while (::waitpid(FPid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            ::kill(FPid, SIGKILL);
            ::waitpid(FPid, &status, 0);
            FPid = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    FPid = -1;
    // A child ended by a signal has no exit code and also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace vorax::test
