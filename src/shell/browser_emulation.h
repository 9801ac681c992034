#pragma once

#include <filesystem>

namespace vorax::shell {

// Asks the browser for the rendering mode the platform's pages were written for: when the machine's
// registry names browser version "8.0000", the user's registry gets "VORAXClient.exe" = 8000.
// Nothing is written for any other version and nothing is ever removed. True when written.
bool ApplyBrowserEmulation(const std::filesystem::path& machineRegistry, const std::filesystem::path& userRegistry);

} // namespace vorax::shell
