/*
 * Entry point of the vorax tool. It handles the global "--help" and "--version", then finds the
 * subcommand named by the first argument and passes the remaining arguments to its Run function.
 * Exceptions escaping a command become one stderr line through Fail: usage errors exit 64 with a
 * pointer to the command's help, and others exit 1.
 */
#include "cli/cli_args.h"
#include "cli/commands.h"

#include "base/text.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

using namespace vorax::cli;

namespace vorax::cli {

int Fail(const std::string& message, int code) {
    // Messages of the readers name files as GBK.
    std::fprintf(stderr, "vorax: %s\n", (IsValidUtf8(message) ? message : Utf8(message)).c_str());
    return code;
}

bool WantsHelp(const std::vector<std::string>& args) {
    // The help flags are matched anywhere in the arguments, including after a positional, so
    // "vorax check PATH --help" also prints help.
    for (const auto& a : args)
        if (a == "--help" || a == "-h")
            return true;
    return false;
}

} // namespace vorax::cli

namespace {

void PrintUsage(std::FILE* to) {
    std::fprintf(to, "usage: vorax COMMAND [ARGS...]\n       vorax --version\n\n"
                     "Tools for VORAX packages, templates and scripts.\n\ncommands:\n");
    for (const auto& c : Commands())
        std::fprintf(to, "  %-14s %s\n", c.Name, c.Summary);
    std::fprintf(to, "\n'vorax COMMAND --help' describes a command.\n");
}

} // namespace

int main(int argc, char** argv) {
    // Only the first argument is tested for global options; "--help" elsewhere belongs to the
    // subcommand.
    const std::string first = argc < 2 ? std::string() : argv[1];
    if (first == "--help" || first == "-h") {
        PrintUsage(stdout);
        return 0;
    }
    if (first == "--version") {
        std::printf("vorax %s\n", VORAX_VERSION);
        return 0;
    }
    // With no command at all, the usage goes to stderr and the exit is 64.
    if (first.empty()) {
        PrintUsage(stderr);
        return 64;
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const auto& c : Commands()) {
        if (c.Name != first)
            continue;
        // TUsageError is caught first because it derives from std::runtime_error and would
        // otherwise land in the generic branch with exit 1.
        try {
            return c.Run(args);
        } catch (const TUsageError& e) {
            return Fail(first + ": " + e.what() + " (see 'vorax " + first + " --help')", 64);
        } catch (const std::exception& e) {
            return Fail(first + ": " + e.what());
        }
    }
    // An unrecognised command name exits 64, the same status as any other usage error.
    return Fail("unknown command '" + first + "' (see 'vorax --help')", 64);
}
