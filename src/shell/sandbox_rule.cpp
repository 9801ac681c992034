/*
 * Switches the web engine's sandbox off through its environment variable only when running as
 * root, and returns the log line that says so.
 */
#include "shell/sandbox_rule.h"

#include <cstdlib>

namespace vorax::shell {

std::string ApplySandboxRule(bool runsAsRoot) {
    if (!runsAsRoot)
        return {};
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    return "VORAXClient: running as root, so the browser's sandbox is off; run as an ordinary user to keep it";
}

} // namespace vorax::shell
