/*
 * Keeps one process-wide set of proxy settings, applies it to new clients and runs the dialog that
 * offers a proxy after a failed connection. AskForProxy writes the entered values into the shared
 * settings, so every client set up later through ApplyProxy uses them.
 */
#include "server/proxy_data.h"

#include "base/http_client.h"
#include "base/text.h"
#include "base/user_interface.h"
#include "server/endpoints.h"

namespace vorax {

TProxyData& ProxyData() {
    // A function-local static is created on first call and shared by every caller.
    static TProxyData data;
    return data;
}

void ApplyProxy(THttpClient& client) {
    const TProxyData& p = ProxyData();
    if (p.UseProxy)
        client.SetProxy({p.Server, p.Port, p.UserName, p.Password, true});
}

std::string AskForProxy(THttpClient& client, const std::string& baseUrl, TUserInterface& ui) {
    TProxyData& p = ProxyData();
    if (p.UseProxy)
        return "0";
    TMessage question{Gbk("网络连接失败，是否使用代理服务器连接网络？"), Gbk("提示："), TMsgButtons::YesNo};
    if (ui.MessageBox(question) != TMsgResult::Yes)
        return "0";
    std::string result;
    do {
        TProxyFields fields{p.Server, p.Port, p.UserName, p.Password};
        if (ui.AskProxy(fields)) {
            p.Server = Trim(fields.Server);
            p.Port = fields.Port;
            p.UserName = Trim(fields.UserName);
            p.Password = Trim(fields.Password);
            p.UseProxy = true;
            ApplyProxy(client);
            result = "1";
        } else {
            result = "0";
            p.UseProxy = false;
        }
    } while (TestProxy(baseUrl, p.Server, p.Port, result, p.Password, p.UserName, ui) != "1");
    return result;
}

std::string TestProxy(const std::string& baseUrl, const std::string& server, int port, const std::string& answer,
                      const std::string& password, const std::string& userName, TUserInterface& ui) {
    if (answer == "0")
        return "1";
    THttpClient client;
    client.SetProxy({server, port, userName, password, false});
    // The dialog is modal: a proxy that swallows the request must not freeze it for good.
    client.SetReadTimeout(kReadTimeoutMs);
    std::string body;
    if (client.Get(baseUrl + std::string(EndpointPath(TEndpoint::ProjectState)), body))
        return "1";
    ui.MessageBox({Gbk("代理服务器信息设置错误或者代理服务器不可用，请重新设置！"), Gbk("提示:")});
    return "0";
}

} // namespace vorax
