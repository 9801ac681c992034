#include "cli/commands.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

using namespace vorax::cli;

namespace vorax::cli {

int Fail(const std::string& message, int code) {
    std::fprintf(stderr, "vorax: %s\n", message.c_str());
    return code;
}

bool WantsHelp(const std::vector<std::string>& args) {
    for (const auto& a : args)
        if (a == "--help" || a == "-h")
            return true;
    return false;
}

} // namespace vorax::cli

namespace {

void PrintUsage() {
    std::printf("usage: vorax COMMAND [ARGS...]\n\nTools for VORAX packages, templates and scripts.\n\ncommands:\n");
    for (const auto& c : Commands())
        std::printf("  %-14s %s\n", c.Name, c.Summary);
    std::printf("\n'vorax COMMAND --help' describes a command.\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        PrintUsage();
        return argc < 2 ? 64 : 0;
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const auto& c : Commands()) {
        if (c.Name != std::string(argv[1]))
            continue;
        try {
            return c.Run(args);
        } catch (const std::exception& e) {
            return Fail(e.what());
        }
    }
    return Fail(std::string("unknown command '") + argv[1] + "' (see 'vorax --help')", 64);
}
