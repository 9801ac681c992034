#pragma once

#include <string>

namespace vorax::shell {

// The browser keeps its sandbox unless the process runs as root, where the engine cannot start with it.
// Called before the application object exists; returns the line for the log, empty when nothing changed.
std::string ApplySandboxRule(bool runsAsRoot);

} // namespace vorax::shell
