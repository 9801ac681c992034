#pragma once

#include "base/dates.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vorax {

// The support log: off until a run finds the marker file "log.ini" in the program folder, then on for
// the life of the process. Entries go to "vorax.log" beside the marker.
bool LogEnabled();
void SetLogEnabled(bool enabled);
// Switches the log on when the marker exists; never switches it off.
void EnableLogIfMarked();
std::filesystem::path LogFilePath();

// Appends CR LF, the local time "yyyy-MM-dd hh:mm:ss", CR LF and the text. A log that cannot be
// written is skipped: losing the user's operation to a log file would be worse.
void WriteLog(std::string_view text);

// Check codes never reach the log: every "xmpass=" value becomes "***".
std::string MaskSecrets(std::string_view text);

// Tests fix the time of the entries; an empty clock restores the real one.
void SetLogClock(std::function<TDateTime()> clock);

} // namespace vorax
