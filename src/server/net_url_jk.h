#pragma once

#include "base/editor_context.h"
#include "server/endpoints.h"
#include "server/form_encoding.h"
#include "server/result_codes.h"

#include <string>

namespace vorax {

// The GET and form POST of the request layer: one new client per request, the proxy settings
// applied, failures and refusal codes shown through the editor's port.
class TNetUrlJK {
public:
    explicit TNetUrlJK(int readTimeoutMs = kReadTimeoutMs) : FReadTimeout(readTimeoutMs) {}
    explicit TNetUrlJK(TEditorContext context, int readTimeoutMs = kReadTimeoutMs)
        : FContext(std::move(context)), FReadTimeout(readTimeoutMs) {}

    // The answer; a short one (under 3 bytes once trimmed) trimmed. With asXml a longer answer is
    // converted to GBK and given the GB2312 declaration line. "-1" after a failed request.
    std::string GetUrlText(const std::string& url, bool asXml) const;
    // The trimmed answer code, its refusal message shown by the kind's table; empty after a failed request.
    std::string PostUrlForm(const std::string& url, const TFormFields& fields, TPostKind kind) const;

private:
    TEditorContext FContext;
    int FReadTimeout;
};

} // namespace vorax
