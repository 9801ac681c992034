#pragma once

namespace httplib {
class Server;
}

namespace vorax {

struct TServerContext;

// Attachment and document lists, the attachment index and deleting.
void RegisterDocumentHandlers(httplib::Server& server, TServerContext& context);

} // namespace vorax
