#pragma once

namespace httplib {
class Server;
}

namespace vorax {

struct TServerContext;

// The look-ups that name a stored file's download key, and the two downloads themselves.
void RegisterDownloadHandlers(httplib::Server& server, TServerContext& context);

} // namespace vorax
