#pragma once

namespace httplib {
class Server;
}

namespace vorax {

struct TServerContext;

// The template version answer, the template packages it points at, and, as the update server,
// the files of the data folder's "static" subfolder. Register last: static files catch the rest.
void RegisterTemplateHandlers(httplib::Server& server, TServerContext& context);

} // namespace vorax
