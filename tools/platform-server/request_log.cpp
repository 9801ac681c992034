/*
 * Writes one line per request to standard output, with the values of any xmpass query parameter
 * masked.
 */
#include "request_log.h"

#include "base/text.h"

#include <cstdio>

namespace vorax {

std::string MaskSecrets(std::string_view target) {
    std::string out(target);
    std::string lower = LowerAscii(out);
    // The search runs on a lower-cased copy so that XMPASS= is found too, and both copies get the
    // same replacement so their offsets stay aligned. Only a match right after '?' or '&' counts,
    // so oldxmpass= is left as it is.
    for (std::size_t at = lower.find("xmpass="); at != std::string::npos; at = lower.find("xmpass=", at + 1)) {
        if (at > 0 && lower[at - 1] != '?' && lower[at - 1] != '&')
            continue;
        std::size_t start = at + 7;
        std::size_t end = out.find('&', start);
        if (end == std::string::npos)
            end = out.size();
        out.replace(start, end - start, "***");
        lower.replace(start, end - start, "***");
    }
    return out;
}

void LogRequest(const std::string& remote, const std::string& method, std::string_view target, int status) {
    std::string line = remote + " " + method + " " + MaskSecrets(target) + " " + std::to_string(status) + "\n";
    std::fputs(line.c_str(), stdout);
    // Flushing makes each line visible at once when standard output is a pipe.
    std::fflush(stdout);
}

} // namespace vorax
