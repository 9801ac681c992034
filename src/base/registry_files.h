#pragma once

#include <filesystem>

namespace vorax {

// The registry files (INI, one section per registry key): the user's $XDG_CONFIG_HOME/vorax/registry.ini
// (default ~/.config) and the machine's under the first folder of $XDG_CONFIG_DIRS (default /etc/xdg).
std::filesystem::path UserRegistryFile();
std::filesystem::path MachineRegistryFile();

} // namespace vorax
