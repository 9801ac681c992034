#pragma once

#include "cli/cli_command.h"

#include <span>

namespace vorax::cli {

// Every subcommand, in the order `vorax --help` lists them.
std::span<const TCliCommand> Commands();

} // namespace vorax::cli
