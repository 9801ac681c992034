#pragma once

#include <filesystem>
#include <string>

#include "base/editor_context.h"

namespace vorax {

// Edits that could not be saved to the server when a control closed are kept as a data package in the
// user's data folder ($XDG_DATA_HOME/vorax/recovery/, else ~/.local/share/vorax/recovery/), one per
// project and task, until they reach the server.
std::filesystem::path RecoveryFolder();
// The package of a project; empty when the identifiers cannot name a file.
std::filesystem::path RecoveryPackagePath(const std::string& xmguid, const std::string& rwguid);
// Packs the work folder into the project's recovery package; its path, or empty when that failed.
std::filesystem::path KeepRecoveryPackage(const std::filesystem::path& workFolder, const std::string& xmguid,
                                          const std::string& rwguid, const TEditorContext& context);

} // namespace vorax
