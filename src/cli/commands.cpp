#include "cli/commands.h"

#include <array>

namespace vorax::cli {

int RunScriptCommand(const std::vector<std::string>& args);

namespace {

const std::array<TCliCommand, 1> kCommands{{
    {"script", "run or check a template script", RunScriptCommand},
}};

} // namespace

std::span<const TCliCommand> Commands() { return kCommands; }

} // namespace vorax::cli
