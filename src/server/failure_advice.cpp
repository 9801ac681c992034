/*
 * Turns the client's failure category into a GBK advice line for the user, and the refused case
 * quotes the HTTP status; None and Other give an empty string, so the caller's message stands
 * alone.
 */
#include "server/failure_advice.h"

#include "base/http_client.h"
#include "base/text.h"

namespace vorax {

std::string FailureAdvice(const THttpClient& client) {
    switch (client.Failure()) {
    case THttpFailure::Unreachable:
        return Gbk("\n无法连接到服务器，请检查网络连接、网址和代理设置后重试。");
    case THttpFailure::Silent:
        return Gbk("\n服务器长时间没有应答，请稍后重试。");
    case THttpFailure::Broken:
        return Gbk("\n与服务器的连接中途断开，请检查网络连接后重试。");
    case THttpFailure::Refused:
        return Gbk("\n服务器没有接受这个请求（HTTP 状态 ") + std::to_string(client.StatusCode()) +
               Gbk("），请稍后重试；如果一直出现，请联系平台管理员。");
    case THttpFailure::Secure:
        return Gbk("\n无法与服务器建立安全连接，请检查系统时间和证书设置。");
    case THttpFailure::None:
    case THttpFailure::Other:
        break;
    }
    return {};
}

} // namespace vorax
