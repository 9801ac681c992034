#include "platform_server.h"

#include "block_upload.h"
#include "control_handlers.h"
#include "document_handlers.h"
#include "download_handlers.h"
#include "file_upload_handlers.h"
#include "pdf_generation.h"
#include "platform_pages.h"
#include "project_handlers.h"
#include "request_limits.h"
#include "request_log.h"
#include "template_handlers.h"

#include "base/text.h"

#include <cerrno>
#include <chrono>
#include <thread>

namespace vorax {

TPlatformServer::TPlatformServer(TServerOptions options)
    : FLock(options.DataFolder, TDataFolderLock::Serving),
      FState(options.DataFolder), FContext{FState, options, FFaults, 0} {
    FState.Load();
    Route();
}

TPlatformServer::~TPlatformServer() = default;

void TPlatformServer::Route() {
    LimitRequests(FServer);
    // Small answers on a kept-alive connection otherwise wait for the peer's delayed ACK (about 40 ms each).
    FServer.set_tcp_nodelay(true);
    // Without SO_REUSEPORT: a second server on a port in use fails instead of sharing its requests.
    FServer.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // Logged just before the answer is written, so a client that has its answer finds its request in the log.
    FServer.set_post_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        LogRequest(req.remote_addr, req.method, req.target, res.status);
    });
    FServer.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (RefuseOversizedBody(req, res))
            return httplib::Server::HandlerResponse::Handled;
        if (StartsWith(req.path, "/__control/"))
            return httplib::Server::HandlerResponse::Unhandled;
        std::optional<TFaultRule> rule = FFaults.Take(req.path.substr(1));
        if (!rule)
            return httplib::Server::HandlerResponse::Unhandled;
        switch (rule->Kind) {
        case TFaultRule::TKind::Delay:
            std::this_thread::sleep_for(std::chrono::milliseconds(rule->DelayMs));
            return httplib::Server::HandlerResponse::Unhandled;
        case TFaultRule::TKind::Answer:
            Answer(res, rule->Text);
            break;
        case TFaultRule::TKind::Break:
            // Headers promise a body that never comes: the client sees the connection drop.
            res.set_content_provider(1024, "text/html",
                                     [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
            break;
        }
        return httplib::Server::HandlerResponse::Handled;
    });
    if (FContext.Options.Control)
        RegisterControlHandlers(FServer, FContext);
    RegisterProjectHandlers(FServer, FContext);
    RegisterDocumentHandlers(FServer, FContext);
    RegisterDownloadHandlers(FServer, FContext);
    RegisterFileUploadHandlers(FServer, FContext);
    RegisterPdfGeneration(FServer, FContext);
    RegisterBlockUpload(FServer, FContext);
    RegisterPlatformPages(FServer, FContext);
    RegisterTemplateHandlers(FServer, FContext);
}

int TPlatformServer::Bind() {
    int port = FContext.Options.Port;
    if (port == 0)
        port = FServer.bind_to_any_port("127.0.0.1");
    else if (!FServer.bind_to_port("127.0.0.1", port))
        port = -1;
    if (port < 0)
        port = -errno;
    FContext.Port = port;
    return port;
}

bool TPlatformServer::Serve() {
    return FServer.listen_after_bind();
}

void TPlatformServer::Stop() {
    FServer.stop();
}

} // namespace vorax
