#pragma once

#include <filesystem>

namespace vorax::shell {

// Asks the browser for the rendering mode the platform's pages were written for: when the machine's
// registry names browser version "8.0000", the user's registry gets "VORAXClient.exe" = 8000.
// Nothing is written for any other version and nothing is ever removed. True when written.
bool ApplyBrowserEmulation(const std::filesystem::path& machineRegistry, const std::filesystem::path& userRegistry);

// The registry files: the user's under $XDG_CONFIG_HOME, the machine's under the first of $XDG_CONFIG_DIRS.
std::filesystem::path UserRegistryFile();
std::filesystem::path MachineRegistryFile();

} // namespace vorax::shell
