/*
 * Classifies a failed update request: a non-http(s) address, or an HTTP error status, yields a GBK
 * message naming the address; anything else yields nothing.
 */
#include "updater/address_fault.h"

#include "base/http_client.h"
#include "base/text.h"

namespace vorax {

std::optional<std::string> AddressFault(const THttpClient& http, const std::string& address) {
    if (!address.starts_with("http://") && !address.starts_with("https://"))
        return Gbk("升级地址不是 http:// 或 https:// 地址，请核对 update.dll 中的 updateurl：") + address;
    const int status = http.StatusCode();
    // 404 and 410 mean the file is missing; every other status of 400 or more gets the generic
    // server message, and any status below 400 gives nothing.
    if (status == 404 || status == 410)
        return Gbk("升级服务器上没有这个文件（HTTP ") + std::to_string(status) + Gbk("）：") + address;
    if (status >= 400)
        return Gbk("升级服务器回答 HTTP ") + std::to_string(status) + Gbk("：服务器出错，请稍后再试：") + address;
    return std::nullopt;
}

} // namespace vorax
