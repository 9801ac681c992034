#pragma once

namespace httplib {
class Server;
}

namespace vorax {

struct TServerContext;

// Attachment and document lists, the attachment index, deleting, look-ups and downloads.
void RegisterDocumentHandlers(httplib::Server& server, TServerContext& context);

} // namespace vorax
