/*
 * Maps each endpoint to its path relative to the base address and builds request addresses from a
 * base, an endpoint and query pairs. The path table is indexed by the enum's underlying value, so
 * its entries must stay in the enum's order.
 */
#include "server/endpoints.h"

#include <array>

namespace vorax {

namespace {

// There is one path per enumerator. With fewer initializers than kEndpointCount, the rest would be
// empty views.
constexpr std::array<std::string_view, kEndpointCount> kPaths = {
    "xmdata/gettemplateversion.jsp",    "daomodule/getxm.action",
    "daomodule/getxmpdflist.action",    "daomodule/getattachlist.action",
    "daomodule/getxmstate.action",      "daomodule/uploadxmpdffile.php",
    "daomodule/uploadxmattachfile.php", "daomodule/deleteattachfile.action",
    "daomodule/gettjcommittext.action", "daomodule/xmpreview.action",
    "daomodule/getattachfile.action",   "daomodule/savexmdata.action",
    "daomodule/saveattachlist.action",  "daomodule/xmcommit.action",
    "daomodule/xmcomplete.action",      "daomodule/createpdffile.action",
    "daomodule/downfile.action",        "daomodule/downloadfile.action",
    "daomodule/getxmxmlmd5.action",
};

} // namespace

std::string_view EndpointPath(TEndpoint endpoint) {
    return kPaths.at(static_cast<std::size_t>(endpoint));
}

std::string ComposeUrl(std::string_view baseUrl, TEndpoint endpoint, const TQuery& query) {
    std::string url(baseUrl);
    url += EndpointPath(endpoint);
    // The first pair follows '?' and each later one '&': {{"a","1"},{"b","2"}} gives path?a=1&b=2,
    // and an empty query leaves the path bare.
    char separator = '?';
    for (const auto& [key, value] : query) {
        url += separator;
        url += key;
        url += '=';
        url += value;
        separator = '&';
    }
    return url;
}

} // namespace vorax
