/*
 * Runs the built vorax binary through the shell for the CLI tests. Standard output comes back
 * through a pipe and standard error through a temporary file. Both are returned with the exit code
 * in one TCliResult.
 */
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace vorax::test {

struct TCliResult {
    // Stays -1 when the process did not exit normally, for instance when a signal ended it.
    int ExitCode = -1;
    // Standard output followed by standard error.
    std::string Out;
    std::string StdOut;
    std::string StdErr;
};

// Runs `vorax ARGS` (arguments already quoted for the shell).
inline TCliResult RunVorax(const std::string& args) {
    TCliResult result;
    std::string errFile = (std::filesystem::temp_directory_path() / "vorax-cli-stderr-XXXXXX").string();
    // mkstemp replaces XXXXXX with a unique suffix and creates the file; only its name is needed,
    // so the descriptor is closed at once.
    close(mkstemp(errFile.data()));
    // The shell redirects stderr into that file while stdout comes back through the pipe;
    // VORAX_CLI is quoted like the file name.
    FILE* pipe = popen((std::string("'") + VORAX_CLI + "' " + args + " 2>'" + errFile + "'").c_str(), "r");
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.StdOut.append(buffer, n);
    int status = pclose(pipe);
    // WIFEXITED and WEXITSTATUS take the exit code out of pclose's wait status.
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile, std::ios::binary);
    result.StdErr.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    std::remove(errFile.c_str());
    // Out holds the two streams one after the other, not interleaved as they were written.
    result.Out = result.StdOut + result.StdErr;
    return result;
}

inline std::string Quote(const std::string& text) {
    return "'" + text + "'";
}

} // namespace vorax::test
