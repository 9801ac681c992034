#include "cli/commands.h"

#include <array>

namespace vorax::cli {

int RunScriptCommand(const std::vector<std::string>& args);
int RunPackCommand(const std::vector<std::string>& args);
int RunUnpackCommand(const std::vector<std::string>& args);
int RunInspectCommand(const std::vector<std::string>& args);
int RunUploadBlocksCommand(const std::vector<std::string>& args);

namespace {

const std::array<TCliCommand, 5> kCommands{{
    {"script", "run or check a template script", RunScriptCommand},
    {"pack", "pack a folder into a data package", RunPackCommand},
    {"unpack", "unpack a data package into a folder", RunUnpackCommand},
    {"inspect", "show a package or work folder as JSON", RunInspectCommand},
    {"upload-blocks", "upload a package in resumable blocks", RunUploadBlocksCommand},
}};

} // namespace

std::span<const TCliCommand> Commands() { return kCommands; }

} // namespace vorax::cli
