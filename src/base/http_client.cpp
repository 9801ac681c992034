/*
 * HTTP requests over the libcurl easy interface. THttpClient keeps its settings and the results of
 * the last request in TState. Each request runs Perform on a fresh handle: the body goes to a sink
 * through WriteBody, WatchSilence checks for stalls, and afterwards status, length, error text and
 * failure class are recorded. Get, Head, Post and PostMultipart differ only in their sink and in
 * the setup callback that adds method-specific options last.
 */
#include "base/http_client.h"

#include <curl/curl.h>

#include <chrono>
#include <mutex>
#include <ostream>
#include <vector>

namespace vorax {

namespace {

using TClock = std::chrono::steady_clock;
using TSink = std::function<bool(const char* data, std::size_t size)>;

constexpr const char* kUserAgent = "Mozilla/3.0 (compatible; Indy Library)";
// Used only when redirects are followed; a longer chain makes libcurl fail, and that failure is
// classed as Other.
constexpr long kMaxRedirects = 15;

// Per-request state that Perform and both callbacks share through libcurl's user pointers; the
// flags record why a callback stopped the transfer, which libcurl itself reports only as a generic
// code.
struct TTransfer {
    CURL* Curl = nullptr;
    TSink Sink;
    const THttpProgress* Progress = nullptr;
    // 0 turns the silence check off.
    int ReadTimeout = 0;
    long long Received = 0;
    curl_off_t LastDown = 0;
    curl_off_t LastUp = 0;
    TClock::time_point LastActivity = TClock::now();
    bool TimedOut = false;
    bool Cancelled = false;
    bool SinkFailed = false;
};

// libcurl passes an item size of 1, so size is the byte count. Returning less than size makes
// libcurl abort, either when the sink refuses data or when the progress callback returns false.
// Progress gets the bytes so far and the Content-Length, -1 when unknown.
std::size_t WriteBody(char* data, std::size_t, std::size_t size, void* user) {
    auto& t = *static_cast<TTransfer*>(user);
    if (!t.Sink(data, size)) {
        t.SinkFailed = true;
        return 0;
    }
    t.Received += static_cast<long long>(size);
    if (t.Progress && *t.Progress) {
        curl_off_t total = -1;
        curl_easy_getinfo(t.Curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        if (!(*t.Progress)(t.Received, total)) {
            t.Cancelled = true;
            return 0;
        }
    }
    return size;
}

// libcurl's own time-outs bound the whole transfer; this one bounds each silence instead.
int WatchSilence(void* user, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up) {
    // libcurl calls this repeatedly, also while no data flows. Any change in either running total
    // counts as activity; e.g. with ReadTimeout 30000, totals unchanged for over 30 s abort the
    // transfer through the nonzero return.
    auto& t = *static_cast<TTransfer*>(user);
    const auto now = TClock::now();
    if (down != t.LastDown || up != t.LastUp) {
        t.LastDown = down;
        t.LastUp = up;
        t.LastActivity = now;
    } else if (t.ReadTimeout > 0 && now - t.LastActivity > std::chrono::milliseconds(t.ReadTimeout)) {
        t.TimedOut = true;
        return 1;
    }
    return 0;
}

// curl_global_init must run once before any handle; call_once keeps concurrent first requests from
// calling it twice.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Owns the header list and frees it when Perform returns, after libcurl is done with it.
struct TSlist {
    curl_slist* List = nullptr;
    ~TSlist() { curl_slist_free_all(List); }
    void Add(const std::string& line) { List = curl_slist_append(List, line.c_str()); }
};

// Classes libcurl codes for callers; its own connect and deadline time-outs count as Silent, and
// unlisted codes as Other.
THttpFailure FailureOf(CURLcode rc) {
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return THttpFailure::Unreachable;
    case CURLE_OPERATION_TIMEDOUT:
        return THttpFailure::Silent;
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        return THttpFailure::Broken;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        return THttpFailure::Secure;
    default:
        return THttpFailure::Other;
    }
}

} // namespace

struct THttpClient::TState {
    THttpProxy Proxy;
    bool HasProxy = false;
    int ConnectTimeout = 0;
    int ReadTimeout = 0;
    int Deadline = 0;
    bool Follow = false;
    THttpProgress Progress;
    // 64 MiB; applies only to answers collected into a string.
    long long MaxBody = 64ll << 20;
    int Status = 0;
    long long ContentLength = -1;
    std::string Error;
    THttpFailure Failure = THttpFailure::None;

    bool Perform(const std::string& url, const std::vector<std::string>& headers, TSink sink,
                 const std::function<void(CURL*)>& setup);
    bool ToString(std::string& out, TSink& sink);
};

bool THttpClient::TState::Perform(const std::string& url, const std::vector<std::string>& headers, TSink sink,
                                  const std::function<void(CURL*)>& setup) {
    InitCurlOnce();
    // Reset first, so the results always describe this request alone.
    Status = 0;
    ContentLength = -1;
    Error.clear();
    Failure = THttpFailure::None;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), &curl_easy_cleanup);
    if (!handle) {
        Error = "cannot create an HTTP handle";
        Failure = THttpFailure::Other;
        return false;
    }
    CURL* curl = handle.get();
    // libcurl writes a message here on failure and keeps the pointer until perform ends; zeroed so
    // an empty first byte means it wrote nothing.
    char errorText[CURL_ERROR_SIZE] = {};
    TSlist headerList;
    headerList.Add("Accept: text/html, */*");
    // An empty Expect header stops libcurl from sending "Expect: 100-continue" with a POST body
    // and waiting for the server's go-ahead.
    headerList.Add("Expect:");
    for (const auto& h : headers)
        headerList.Add(h);
    TTransfer transfer;
    transfer.Curl = curl;
    transfer.Sink = std::move(sink);
    transfer.Progress = &Progress;
    transfer.ReadTimeout = ReadTimeout;

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Only http and https, for the first URL and for every redirect target.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList.List);
    // Keeps libcurl from using signals, which would disturb other threads of the process.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, Follow ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    // An explicit empty proxy keeps the environment's proxy variables from rerouting a direct request.
    curl_easy_setopt(curl, CURLOPT_PROXY, HasProxy ? Proxy.Host.c_str() : "");
    if (HasProxy) {
        curl_easy_setopt(curl, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
        curl_easy_setopt(curl, CURLOPT_PROXYPORT, static_cast<long>(Proxy.Port));
        curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, Proxy.UserName.c_str());
        curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, Proxy.Password.c_str());
        curl_easy_setopt(curl, CURLOPT_PROXYAUTH, Proxy.BasicAuth ? CURLAUTH_BASIC : CURLAUTH_ANY);
    }
    // The connect limit falls back to the read time-out: ConnectTimeout 0 and ReadTimeout 20000
    // bound the connect at 20 s; with both 0 libcurl's default applies.
    const int connectTimeout = ConnectTimeout > 0 ? ConnectTimeout : ReadTimeout;
    if (connectTimeout > 0)
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout));
    if (Deadline > 0)
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(Deadline));
    // Without this libcurl never calls WatchSilence.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &WatchSilence);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Runs last so the method's options can override the defaults above.
    setup(curl);

    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    Status = static_cast<int>(status);
    curl_off_t length = -1;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    ContentLength = length;
    auto fail = [this](std::string error, THttpFailure failure) {
        Error = std::move(error);
        Failure = failure;
    };
    // The flags are checked before rc, because a callback abort hides its cause behind a generic
    // code. HTTP status counts only after the transport succeeded: libcurl does not fail on 4xx
    // itself, and with Follow off a 301 stops here as Refused.
    if (transfer.TimedOut)
        fail("no data for " + std::to_string(ReadTimeout) + " ms", THttpFailure::Silent);
    else if (transfer.Cancelled)
        fail("transfer stopped", THttpFailure::Other);
    else if (transfer.SinkFailed)
        fail("the answer could not be stored", THttpFailure::Other);
    else if (rc != CURLE_OK)
        fail(errorText[0] ? errorText : curl_easy_strerror(rc), FailureOf(rc));
    else if (status >= 400)
        fail("HTTP status " + std::to_string(status), THttpFailure::Refused);
    else if (status >= 300)
        fail("HTTP status " + std::to_string(status) + ": redirect not followed", THttpFailure::Refused);
    return Error.empty();
}

bool THttpClient::TState::ToString(std::string& out, TSink& sink) {
    out.clear();
    // Appends to out until MaxBody: with out 10 bytes short of the limit, a 16-byte chunk is
    // refused and the request fails as not stored. out keeps what arrived before, and must outlive
    // Perform because it is captured by reference.
    sink = [this, &out](const char* data, std::size_t size) {
        if (static_cast<long long>(out.size() + size) > MaxBody)
            return false;
        out.append(data, size);
        return true;
    };
    return true;
}

THttpClient::THttpClient() : F(std::make_unique<TState>()) {}
THttpClient::~THttpClient() = default;

void THttpClient::SetProxy(const THttpProxy& proxy) {
    F->Proxy = proxy;
    // Once set, the proxy stays for every later request of this client.
    F->HasProxy = true;
}
void THttpClient::SetConnectTimeout(int milliseconds) {
    F->ConnectTimeout = milliseconds;
}
void THttpClient::SetReadTimeout(int milliseconds) {
    F->ReadTimeout = milliseconds;
}
void THttpClient::SetDeadline(int milliseconds) {
    F->Deadline = milliseconds;
}
void THttpClient::SetFollowRedirects(bool follow) {
    F->Follow = follow;
}
void THttpClient::SetProgress(THttpProgress progress) {
    F->Progress = std::move(progress);
}
void THttpClient::SetMaxBodySize(long long bytes) {
    F->MaxBody = bytes;
}
int THttpClient::StatusCode() const {
    return F->Status;
}
const std::string& THttpClient::Error() const {
    return F->Error;
}

THttpFailure THttpClient::Failure() const {
    return F->Failure;
}

bool THttpClient::Get(const std::string& url, std::string& body) {
    TSink sink;
    F->ToString(body, sink);
    return F->Perform(url, {}, std::move(sink), [](CURL*) {});
}

bool THttpClient::Get(const std::string& url, std::ostream& out) {
    // No size limit here; a stream that fails (a full disk, for one) fails the request, and what
    // was written stays in the stream.
    auto sink = [&out](const char* data, std::size_t size) {
        out.write(data, static_cast<std::streamsize>(size));
        return static_cast<bool>(out);
    };
    return F->Perform(url, {}, sink, [](CURL*) {});
}

std::optional<long long> THttpClient::Head(const std::string& url) {
    auto sink = [](const char*, std::size_t) { return true; };
    // NOBODY makes the request a HEAD; the result is the Content-Length, -1 when the server sent
    // none.
    if (!F->Perform(url, {}, sink, [](CURL* curl) { curl_easy_setopt(curl, CURLOPT_NOBODY, 1L); }))
        return std::nullopt;
    return F->ContentLength;
}

bool THttpClient::Post(const std::string& url, std::string_view body, const std::string& contentType,
                       std::string& answer) {
    TSink sink;
    F->ToString(answer, sink);
    // libcurl reads the body from this pointer during perform without copying it, so body must
    // live until Perform returns; the explicit size lets bytes after a zero byte be sent too.
    return F->Perform(url, {"Content-Type: " + contentType}, std::move(sink), [body](CURL* curl) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        // Without a pointer libcurl would read the body from stdin.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.empty() ? "" : body.data());
    });
}

bool THttpClient::PostMultipart(const std::string& url, const THttpPart& part, std::string& answer) {
    TSink sink;
    F->ToString(answer, sink);
    // Declared outside the setup callback so the MIME data outlives curl_easy_perform; it is
    // created inside because curl_mime_init needs the handle.
    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> mime(nullptr, &curl_mime_free);
    return F->Perform(url, {}, std::move(sink), [&](CURL* curl) {
        mime.reset(curl_mime_init(curl));
        curl_mimepart* p = curl_mime_addpart(mime.get());
        curl_mime_name(p, part.FieldName.c_str());
        curl_mime_filename(p, part.FileName.c_str());
        curl_mime_type(p, part.ContentType.c_str());
        curl_mime_data(p, part.Content.data(), part.Content.size());
        curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime.get());
    });
}

} // namespace vorax
