/*
 * Sends GET and form-POST requests for the editor, each on a fresh client with the shared proxy
 * settings and this instance's read time-out. A failed request is logged, reported with advice and
 * answered with a marker value. A POST whose trimmed code is not "1" is looked up in the kind's
 * code table and shown when the row says so.
 */
#include "server/net_url_jk.h"

#include "base/http_client.h"
#include "base/text.h"
#include "base/user_interface.h"
#include "server/diagnostic_log.h"
#include "server/failure_advice.h"
#include "server/proxy_data.h"

namespace vorax {

namespace {

constexpr std::string_view kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"GB2312\"?>";
// A failed request's body is logged for support; a hostile one must not flood the log.
constexpr std::size_t kLoggedBodyLimit = 64 * 1024;

} // namespace

std::string TNetUrlJK::GetUrlText(const std::string& url, bool asXml) const {
    THttpClient client;
    ApplyProxy(client);
    client.SetReadTimeout(FReadTimeout);
    WriteLog("url:= " + url);
    std::string body;
    if (!client.Get(url, body)) {
        WriteLog("str:= " + body.substr(0, kLoggedBodyLimit));
        WriteLog("error:= " + client.Error());
        ShowMessageBox(FContext.Ui(), Gbk("获得项目信息出错") + FailureAdvice(client), Gbk("提示"));
        return "-1";
    }
    std::string trimmed = Trim(body);
    // Short answers such as "0" or "-1" are codes, returned trimmed even when asXml is set.
    if (trimmed.size() < 3)
        return trimmed;
    if (!asXml)
        return body;
    // LF before CR, as the platform's readers have always been given it.
    return std::string(kXmlDeclaration) + "\n\r" + Gbk(body);
}

std::string TNetUrlJK::PostUrlForm(const std::string& url, const TFormFields& fields, TPostKind kind) const {
    THttpClient client;
    ApplyProxy(client);
    client.SetReadTimeout(FReadTimeout);
    std::string answer;
    if (!client.Post(url, FormBody(fields), "application/x-www-form-urlencoded", answer)) {
        WriteLog("url:= " + url);
        WriteLog("error:= " + client.Error());
        ShowMessageBox(FContext.Ui(), Gbk("保存数据失败，请重新保存") + FailureAdvice(client), Gbk("提示"));
        return {};
    }
    // Line breaks are removed only from answers longer than 2 bytes; shorter ones rely on the Trim
    // below.
    if (answer.size() > 2) {
        std::erase(answer, '\n');
        std::erase(answer, '\r');
    }
    std::string result = Trim(answer);
    if (result != "1") {
        const TCodeMessage message = CodeMessage(kind, result);
        if (message.Show)
            ShowMessageBox(FContext.Ui(), message.Text, Gbk("提示："));
    }
    return result;
}

} // namespace vorax
