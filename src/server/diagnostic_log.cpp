/*
 * Implements the support log. Two process-wide values control it: the enabled flag and an optional
 * clock. WriteLog appends each entry only while the flag is on, masking xmpass values on the way.
 */
#include "server/diagnostic_log.h"

#include "base/files.h"
#include "base/text.h"

#include <fstream>

namespace vorax {

namespace {

bool gLogEnabled = false;
std::function<TDateTime()> gClock;

bool IsValueEnd(char c) {
    // A masked value ends at '&', ';', a space or any control character.
    return c == '&' || c == ';' || static_cast<unsigned char>(c) <= ' ';
}

} // namespace

bool LogEnabled() {
    return gLogEnabled;
}
void SetLogEnabled(bool enabled) {
    gLogEnabled = enabled;
}

void EnableLogIfMarked() {
    std::error_code error;
    if (std::filesystem::exists(ProgramFolder() / "log.ini", error))
        gLogEnabled = true;
}

std::filesystem::path LogFilePath() {
    return ProgramFolder() / "vorax.log";
}

std::string MaskSecrets(std::string_view text) {
    static constexpr std::string_view kKey = "xmpass=";
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // The key is matched case-insensitively but copied as written. For example,
        // "XMPASS=abc&x=1" becomes "XMPASS=***&x=1".
        if (text.size() - i >= kKey.size() && SameText(text.substr(i, kKey.size()), kKey)) {
            out.append(text.substr(i, kKey.size()));
            i += kKey.size();
            while (i < text.size() && !IsValueEnd(text[i]))
                ++i;
            // The mask is added even when the value is empty.
            out += "***";
        } else {
            out += text[i++];
        }
    }
    return out;
}

void WriteLog(std::string_view text) {
    if (!gLogEnabled)
        return;
    const TDateTime now = gClock ? gClock() : Now();
    // The file is opened for each entry in binary append mode, so the CR LF pairs reach the file
    // unchanged.
    std::ofstream file(LogFilePath(), std::ios::binary | std::ios::app);
    if (!file)
        return;
    file << "\r\n" << FormatDateTime(now) << "\r\n" << MaskSecrets(text);
}

void SetLogClock(std::function<TDateTime()> clock) {
    gClock = std::move(clock);
}

} // namespace vorax
