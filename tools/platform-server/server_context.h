#pragma once

#include "server_state.h"

#include <httplib.h>

#include <string>
#include <string_view>

namespace vorax {

class TFaultInjector;

// The port that the shell's and the updater's default addresses name.
inline constexpr int kDefaultPort = 8090;

struct TServerOptions {
    std::filesystem::path DataFolder;
    int Port = 0;
    bool Control = true;
};

// What every handler group needs: the state, the options and the address it is reached at.
struct TServerContext {
    TServerState& State;
    TServerOptions Options;
    TFaultInjector& Faults;
    int Port = 0;

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(Port) + "/"; }
};

// Answers a short text (a code, name=value items or XML) as UTF-8.
inline void Answer(httplib::Response& res, std::string_view text) {
    res.set_content(std::string(text), "text/html; charset=UTF-8");
}

inline std::string Param(const httplib::Request& req, const char* key) {
    return req.has_param(key) ? req.get_param_value(key) : std::string();
}

using THandlerFn = void (*)(TServerContext&, const httplib::Request&, httplib::Response&);

inline httplib::Server::Handler Bind(TServerContext& context, THandlerFn handler) {
    return [&context, handler](const httplib::Request& req, httplib::Response& res) { handler(context, req, res); };
}

// For form posts: the library refuses url-encoded bodies over 8 KB, and a project's data file is
// far larger, so the body is read and its fields parsed here.
inline httplib::Server::HandlerWithContentReader BindForm(TServerContext& context, THandlerFn handler) {
    return
        [&context, handler](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
            httplib::Request form = req;
            reader([&form](const char* data, size_t length) {
                form.body.append(data, length);
                return true;
            });
            httplib::detail::parse_query_text(form.body, form.params);
            handler(context, form, res);
        };
}

} // namespace vorax
