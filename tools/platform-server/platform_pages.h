#pragma once

#include <httplib.h>

#include <string>

namespace vorax {

struct TServerContext;

// The platform's own pages under "mh/": the start page listing the projects and one page per project
// that declares the editor control and hands it the project's identifiers.
void RegisterPlatformPages(httplib::Server& server, TServerContext& context);

// The class identifier the project pages declare, without braces, as pages write it after "clsid:".
std::string EditorClassIdForPages();

} // namespace vorax
