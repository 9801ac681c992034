#pragma once

#include <string>

namespace httplib {
class Server;
}

namespace vorax {

struct TServerContext;

// The recommendation PDF: requested with createpdffile.action, ready after the configured
// delay, fetched through xmcomplete.action; requests closer than the interval are refused.
void RegisterPdfGeneration(httplib::Server& server, TServerContext& context);

// A small valid one-page PDF showing the given ASCII lines.
std::string MakeSimplePdf(const std::string& title, const std::string& line);

} // namespace vorax
