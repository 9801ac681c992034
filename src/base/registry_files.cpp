#include "base/registry_files.h"

#include <cstdlib>
#include <string>

namespace vorax {

namespace {

// The variable's first folder (it may be a list), or `fallback` when it is unset or empty.
std::filesystem::path FirstFolder(const char* variable, const std::filesystem::path& fallback) {
    const char* value = std::getenv(variable);
    if (!value || !*value)
        return fallback;
    const std::string text = value;
    return std::filesystem::path(text.substr(0, text.find(':')));
}

std::filesystem::path HomeConfig() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config";
    // Without a home the registry still needs an absolute place, never the working folder.
    return std::filesystem::temp_directory_path();
}

} // namespace

std::filesystem::path UserRegistryFile() {
    return FirstFolder("XDG_CONFIG_HOME", HomeConfig()) / "vorax" / "registry.ini";
}

std::filesystem::path MachineRegistryFile() {
    return FirstFolder("XDG_CONFIG_DIRS", "/etc/xdg") / "vorax" / "registry.ini";
}

} // namespace vorax
