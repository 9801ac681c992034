#pragma once

namespace httplib {
class Server;
}

namespace vorax {

struct TServerContext;

// The test control under "/__control/" (loopback callers only): planned answers, broken
// connections and delays, the stored state of a project, status changes, settings, reset.
void RegisterControlHandlers(httplib::Server& server, TServerContext& context);

} // namespace vorax
