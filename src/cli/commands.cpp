/*
 * Holds the fixed table of subcommands that main searches by name and prints in its usage text.
 * Each entry pairs a name and one-line summary with its Run function.
 */
#include "cli/commands.h"

#include <array>

namespace vorax::cli {

// Declared here so the table can point at each command's entry function.
int RunScriptCommand(const std::vector<std::string>& args);
int RunPackCommand(const std::vector<std::string>& args);
int RunUnpackCommand(const std::vector<std::string>& args);
int RunInspectCommand(const std::vector<std::string>& args);
int RunCheckCommand(const std::vector<std::string>& args);
int RunLintCommand(const std::vector<std::string>& args);
int RunUploadCommand(const std::vector<std::string>& args);
int RunUploadBlocksCommand(const std::vector<std::string>& args);

namespace {

// The listed order is the order shown by `vorax --help`; the array size must match the number of
// entries given, or the spare entries would have null Run pointers.
const std::array<TCliCommand, 8> kCommands{{
    {"script", "run or check a template script", RunScriptCommand},
    {"pack", "pack a folder into a data package", RunPackCommand},
    {"unpack", "unpack a data package into a folder", RunUnpackCommand},
    {"inspect", "show a package or work folder as JSON", RunInspectCommand},
    {"check", "run the whole-project check of a package or work folder", RunCheckCommand},
    {"lint", "find the faults of a template before users meet them", RunLintCommand},
    {"upload", "build the upload package of a data package and send it", RunUploadCommand},
    {"upload-blocks", "send a file as it is in resumable blocks", RunUploadBlocksCommand},
}};

} // namespace

// The span views the static array, so it stays valid for the whole run.
std::span<const TCliCommand> Commands() {
    return kCommands;
}

} // namespace vorax::cli
