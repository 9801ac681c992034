#pragma once

namespace httplib {
class Server;
}

namespace vorax {

struct TServerContext;

// The path of the local-mode block upload, under this server.
extern const char* const kBlockUploadPath;

// Resumable upload of a local-mode package in blocks: each block must start at the length
// already stored; the last one carries the whole file's MD5, and the package header is checked.
void RegisterBlockUpload(httplib::Server& server, TServerContext& context);

} // namespace vorax
