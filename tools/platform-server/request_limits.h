#pragma once

#include <httplib.h>

#include <cstddef>
#include <string_view>

namespace vorax {

// The most a request to `path` may send: a block, a form, a file upload.
std::size_t BodyLimit(std::string_view path);

// Keeps a handful of slow or greedy clients from holding the server: many workers, short waits
// for each read, and no body larger than the largest limit.
void LimitRequests(httplib::Server& server);

// Answers 413 to a request that announces a body beyond its path's limit, before it is read.
bool RefuseOversizedBody(const httplib::Request& req, httplib::Response& res);

} // namespace vorax
