/*
 * Sets the body limit for each request path and the server-wide worker, read-timeout and payload
 * settings, and refuses a request early when its announced Content-Length is over its path's
 * limit. The library's payload cap is kLargestBody, the largest value BodyLimit returns, so the
 * per-path check is the only place where smaller limits apply.
 */
#include "request_limits.h"

#include "block_upload.h"

#include <cstdint>
#include <string>

namespace vorax {

namespace {

constexpr std::size_t kMegabyte = std::size_t{1} << 20;
constexpr std::size_t kLargestBody = 64 * kMegabyte;
// Enough workers that slow clients leave room for the tests and users beside them.
constexpr std::size_t kWorkers = 64;
constexpr time_t kReadTimeoutSeconds = 3;

} // namespace

std::size_t BodyLimit(std::string_view path) {
    // The leading slash is dropped before comparing with kBlockUploadPath, which is written
    // without it; a block upload may send at most 1 MB.
    if (path.substr(1) == kBlockUploadPath)
        return kMegabyte;
    if (path.ends_with("uploadxmattachfile.php") || path.ends_with("uploadxmpdffile.php"))
        return kLargestBody;
    if (path.ends_with("savexmdata.action") || path.starts_with("/__control/"))
        return 32 * kMegabyte;
    return kMegabyte;
}

void LimitRequests(httplib::Server& server) {
    server.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    server.set_read_timeout(kReadTimeoutSeconds, 0);
    server.set_payload_max_length(kLargestBody);
}

bool RefuseOversizedBody(const httplib::Request& req, httplib::Response& res) {
    if (!req.has_header("Content-Length"))
        return false;
    // Only the announced length is checked, so this can answer before any body bytes are read; for
    // example, 40 MB sent to savexmdata.action is over its 32 MB and gets 413.
    const std::size_t length = static_cast<std::size_t>(req.get_header_value<std::uint64_t>("Content-Length"));
    if (length <= BodyLimit(req.path))
        return false;
    res.status = 413;
    // Closing the connection keeps the unread body from being taken as the start of the next
    // request.
    res.set_header("Connection", "close");
    res.set_content("request body of " + std::to_string(length) + " bytes is over the limit of " +
                        std::to_string(BodyLimit(req.path)) + " bytes for " + req.path,
                    "text/plain; charset=UTF-8");
    return true;
}

} // namespace vorax
