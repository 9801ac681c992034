#pragma once

#include <string>
#include <vector>

namespace vorax::cli {

// One subcommand of the vorax tool. `Run` gets the arguments after the subcommand's name and
// returns the process exit code; it prints `--help` text itself.
struct TCliCommand {
    const char* Name;
    const char* Summary;
    int (*Run)(const std::vector<std::string>& args);
};

// Prints one clear line on stderr and returns the failure exit code.
int Fail(const std::string& message, int code = 1);
bool WantsHelp(const std::vector<std::string>& args);

} // namespace vorax::cli
