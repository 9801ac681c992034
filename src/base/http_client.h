#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vorax {

struct THttpProxy {
    std::string Host;
    int Port = 0;
    std::string UserName;
    std::string Password;
    // Sends the credentials at once instead of waiting for the proxy's challenge.
    bool BasicAuth = false;
};

// Why a request failed, in the classes a user can act on.
enum class THttpFailure {
    None,
    Unreachable, // the name or the address could not be reached (also through the proxy)
    Silent,      // no answer within the time-out
    Broken,      // the connection dropped while the answer came
    Refused,     // the server answered with an error status or a redirect not followed
    Secure,      // the secure connection could not be made
    Other,
};

// One part of a multipart/form-data body.
struct THttpPart {
    std::string FieldName;
    std::string FileName;
    std::string ContentType;
    std::string Content;
};

// Bytes received so far and the expected total (-1 while unknown); returning false stops the transfer.
using THttpProgress = std::function<bool(long long received, long long total)>;

// One client per request. Speaks http and https only, also on redirects; keeps no cookies. A request
// fails on a transport error, an HTTP status of 400 or more, or a redirect it was told not to follow.
class THttpClient {
public:
    THttpClient();
    ~THttpClient();
    THttpClient(const THttpClient&) = delete;
    THttpClient& operator=(const THttpClient&) = delete;

    void SetProxy(const THttpProxy& proxy);
    void SetConnectTimeout(int milliseconds);
    // Bounds every wait for data (not the whole transfer) and, unless set apart, the connection attempt.
    void SetReadTimeout(int milliseconds);
    // Bounds the whole request, however steadily a slow peer keeps it alive (0: no bound).
    void SetDeadline(int milliseconds);
    void SetFollowRedirects(bool follow);
    void SetProgress(THttpProgress progress);
    // Bodies kept in memory larger than this fail the request.
    void SetMaxBodySize(long long bytes);

    bool Get(const std::string& url, std::string& body);
    bool Get(const std::string& url, std::ostream& out);
    // The answer's Content-Length, -1 when it has none; nullopt when the request failed.
    std::optional<long long> Head(const std::string& url);
    bool Post(const std::string& url, std::string_view body, const std::string& contentType, std::string& answer);
    bool PostMultipart(const std::string& url, const THttpPart& part, std::string& answer);

    int StatusCode() const;
    // Why the last request failed, for the log; empty after success.
    const std::string& Error() const;
    THttpFailure Failure() const;

private:
    struct TState;
    std::unique_ptr<TState> F;
};

} // namespace vorax
