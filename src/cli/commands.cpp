#include "cli/commands.h"

#include <array>

namespace vorax::cli {

namespace {

const std::array<TCliCommand, 0> kCommands{{
}};

} // namespace

std::span<const TCliCommand> Commands() { return kCommands; }

} // namespace vorax::cli
