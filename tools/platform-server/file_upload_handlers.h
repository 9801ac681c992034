#pragma once

#include <string>

namespace httplib {
class Server;
}

namespace vorax {

struct TServerContext;

// Whole-file uploads of attachments and big-text PDFs (multipart, one file part).
void RegisterFileUploadHandlers(httplib::Server& server, TServerContext& context);

// Pages of a PDF, counted from its page objects.
int CountPdfPages(const std::string& bytes);

} // namespace vorax
