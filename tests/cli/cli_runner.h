#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace vorax::test {

struct TCliResult {
    int ExitCode = -1;
    std::string Out;
};

// Runs `vorax ARGS` (arguments already quoted for the shell); stderr is folded into Out after stdout.
inline TCliResult RunVorax(const std::string& args) {
    TCliResult result;
    FILE* pipe = popen((std::string("'") + VORAX_CLI + "' " + args + " 2>&1").c_str(), "r");
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.Out.append(buffer, n);
    int status = pclose(pipe);
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

inline std::string Quote(const std::string& text) { return "'" + text + "'"; }

} // namespace vorax::test
