#pragma once

namespace httplib {
class Server;
}

namespace vorax {

struct TServerContext;

// Project data, digest, status, recommendation opinion, saving and submitting.
void RegisterProjectHandlers(httplib::Server& server, TServerContext& context);

} // namespace vorax
