#include "shell/browser_emulation.h"

#include "base/ini_file.h"
#include "base/text.h"

#include <cstdlib>
#include <string>

namespace vorax::shell {

namespace {

constexpr const char* kVersionKey = "Software\\Microsoft\\Internet Explorer\\Version Vector";
constexpr const char* kEmulationKey =
    "Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";

std::filesystem::path EnvFolder(const char* name, const std::filesystem::path& fallback) {
    const char* value = std::getenv(name);
    if (!value || !*value)
        return fallback;
    std::string text = value;
    // A list of folders: the first one counts.
    return std::filesystem::path(text.substr(0, text.find(':')));
}

} // namespace

bool ApplyBrowserEmulation(const std::filesystem::path& machineRegistry, const std::filesystem::path& userRegistry) {
    try {
        std::error_code ec;
        if (!std::filesystem::exists(machineRegistry, ec))
            return false;
        TIniFile machine(machineRegistry);
        if (!machine.ValueExists(kVersionKey, "IE") || Trim(machine.ReadString(kVersionKey, "IE", "")) != "8.0000")
            return false;
        std::filesystem::create_directories(userRegistry.parent_path());
        TIniFile(userRegistry).WriteInteger(kEmulationKey, "VORAXClient.exe", 8000);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::filesystem::path UserRegistryFile() {
    const char* home = std::getenv("HOME");
    return EnvFolder("XDG_CONFIG_HOME", std::filesystem::path(home ? home : "") / ".config") / "vorax" / "registry.ini";
}

std::filesystem::path MachineRegistryFile() {
    return EnvFolder("XDG_CONFIG_DIRS", "/etc/xdg") / "vorax" / "registry.ini";
}

} // namespace vorax::shell
