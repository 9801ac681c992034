#pragma once

#include "data_folder_lock.h"
#include "fault_injector.h"
#include "server_context.h"

#include <httplib.h>

#include <memory>

namespace vorax {

// The stand-in platform and update server on 127.0.0.1.
class TPlatformServer {
public:
    explicit TPlatformServer(TServerOptions options);
    ~TPlatformServer();

    // Binds 127.0.0.1 (port 0 picks a free one); returns the port, or minus the error number when binding failed.
    int Bind();
    // Serves until Stop(); returns false when serving failed.
    bool Serve();
    void Stop();

private:
    void Route();

    TDataFolderLock FLock;
    TServerState FState;
    TFaultInjector FFaults;
    TServerContext FContext;
    httplib::Server FServer;
};

} // namespace vorax
