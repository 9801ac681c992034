/*
 * Reads the browser version from an INI-style copy of the machine registry. Only when that version
 * is exactly "8.0000" does it write the emulation value for the client executable into the user
 * registry file.
 */
#include "shell/browser_emulation.h"

#include "base/ini_file.h"
#include "base/text.h"

namespace vorax::shell {

namespace {

constexpr const char* kVersionKey = "Software\\Microsoft\\Internet Explorer\\Version Vector";
constexpr const char* kEmulationKey =
    "Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";

} // namespace

bool ApplyBrowserEmulation(const std::filesystem::path& machineRegistry, const std::filesystem::path& userRegistry) {
    try {
        std::error_code ec;
        // A missing machine file, or an error while checking for it, means no write.
        if (!std::filesystem::exists(machineRegistry, ec))
            return false;
        TIniFile machine(machineRegistry);
        // The value is trimmed and then compared exactly, so "8.0" or "8.00000" does not match.
        if (!machine.ValueExists(kVersionKey, "IE") || Trim(machine.ReadString(kVersionKey, "IE", "")) != "8.0000")
            return false;
        std::filesystem::create_directories(userRegistry.parent_path());
        TIniFile(userRegistry).WriteInteger(kEmulationKey, "VORAXClient.exe", 8000);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace vorax::shell
