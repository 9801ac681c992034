#pragma once

#include "base/user_interface.h"

#include <string>

namespace vorax {

class THttpClient;

// The proxy settings, one set per process, kept only in memory (the password is never stored or logged).
struct TProxyData {
    int Port = 0;
    std::string Server;
    bool UseProxy = false;
    std::string Password;
    std::string UserName;
};

// Created with the switch off on first use.
TProxyData& ProxyData();

// With the switch on: the client goes through the proxy with basic authentication; otherwise direct.
void ApplyProxy(THttpClient& client);
// Offers the proxy dialog after a failed connection: "1" when settings were entered, tested and
// applied to client; "0" when the switch was already on, the user declined or cancelled.
// The questions go to `ui`, the port of the editor that asks.
std::string AskForProxy(THttpClient& client, const std::string& baseUrl, TUserInterface& ui = Ui());
// "1" when answer is "0" (the user cancelled, which ends the dialog loop) or when a GET of the state
// endpoint through the given proxy completes; otherwise shows why and returns "0".
std::string TestProxy(const std::string& baseUrl, const std::string& server, int port, const std::string& answer,
                      const std::string& password, const std::string& userName, TUserInterface& ui = Ui());

} // namespace vorax
