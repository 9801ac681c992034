#include "template_handlers.h"

#include "server_context.h"

#include "base/files.h"
#include "base/text.h"

namespace vorax {

namespace {

// The answer of a JSP page: two empty lines, then the items.
void Version(TServerContext& context, const httplib::Request& req, httplib::Response& res) {
    auto lock = context.State.Lock();
    const nlohmann::json* task = context.State.FindTask(Param(req, "rwguid"));
    if (!task)
        return Answer(res, "\r\n\r\n");
    Answer(res, "\r\n\r\nVersion=" + task->value("templateVersion", "") + ";Downloadpath=" + context.BaseUrl() +
                    "xmdata/template/" + task->value("templateName", "") + ";MD5=" + task->value("templateMd5", "") +
                    "\r\n");
}

void SendFile(httplib::Response& res, const fs::path& file, const char* type) {
    res.set_content(ReadFileBytes(file), type);
}

void NotFound(httplib::Response& res) {
    res.status = 404;
    Answer(res, "not found");
}

// The name in the address is only compared with the names the seed gave; it never becomes a path.
void TemplatePackage(TServerContext& context, const httplib::Request& req, httplib::Response& res) {
    fs::path file;
    {
        auto lock = context.State.Lock();
        for (const auto& task : context.State.Doc()["tasks"])
            if (task.value("templateName", "") == req.matches[1].str())
                file = context.State.StoredPath(task.value("templateFile", ""));
    }
    std::error_code ec;
    if (file.empty() || !fs::is_regular_file(file, ec))
        return NotFound(res);
    SendFile(res, file, "application/octet-stream");
}

// Walks the static folder and serves the regular file whose relative name equals the address;
// links are neither followed nor served, so nothing outside the folder can be reached.
void StaticFile(TServerContext& context, const httplib::Request& req, httplib::Response& res) {
    std::string wanted = req.matches[1].str();
    fs::path root = context.State.StaticFolder();
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_symlink(ec) || !it->is_regular_file(ec))
            continue;
        if (it->path().lexically_relative(root).generic_string() != wanted)
            continue;
        std::string extension = LowerAscii(it->path().extension().string());
        bool page = extension == ".htm" || extension == ".html";
        return SendFile(res, it->path(), page ? "text/html" : "application/octet-stream");
    }
    NotFound(res);
}

} // namespace

void RegisterTemplateHandlers(httplib::Server& server, TServerContext& context) {
    server.Get("/xmdata/gettemplateversion.jsp", Bind(context, Version));
    server.Get("/xmdata/template/([^/]+)", Bind(context, TemplatePackage));
    server.Get("/(.+)", Bind(context, StaticFile));
}

} // namespace vorax
