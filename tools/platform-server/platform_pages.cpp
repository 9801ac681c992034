/*
 * Renders the HTML pages under /mh/. StartPage lists every project in the state document, each
 * linking to xm?xmguid=.... ProjectPage copies the requested project out of the state under the
 * lock. It then builds a page that declares the editor control by class ID and calls its Init with
 * the project's xmguid, rwguid, askNo, checkCode and the server's base URL. Text in markup passes
 * through EscapeMarkup, values in script through JsString, and an unknown project gets a 404 page.
 */
#include "platform_pages.h"

#include "markup.h"
#include "server_context.h"

#include "shell/editor_class_id.h"

#include <nlohmann/json.hpp>

namespace vorax {

namespace {

// A JavaScript string literal that cannot end the script element it stands in.
std::string JsString(const std::string& text) {
    std::string literal = nlohmann::json(text).dump();
    std::string out;
    for (char c : literal)
        out += c == '<' ? std::string("\\u003c") : std::string(1, c);
    return out;
}

// Only the title is escaped here; the body goes in as given, so callers escape what they put into
// it.
std::string Page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + EscapeMarkup(title) +
           "</title>\n<style>body{font-family:sans-serif;margin:16px}table{border-collapse:collapse}"
           "td,th{border:1px solid #9ab;padding:4px 10px}th{background:#e8eef5}</style></head>\n<body>\n" +
           body + "</body></html>\n";
}

void StartPage(TServerContext& context, const httplib::Request&, httplib::Response& res) {
    std::string rows;
    {
        // The lock covers only the reading of projects; the answer is written after it is
        // released.
        auto lock = context.State.Lock();
        for (const auto& project : context.State.Doc()["projects"])
            rows += "<tr><td><a href=\"xm?xmguid=" + EscapeMarkup(project.value("xmguid", "")) + "\">" +
                    EscapeMarkup(project.value("name", "")) + "</a></td><td>" +
                    EscapeMarkup(project.value("askNo", "")) + "</td></tr>\n";
    }
    Answer(res, Page("科技奖励申报",
                     "<h2>我的申报项目</h2>\n<table id=\"projects\"><tr><th>项目名称</th><th>申报号</th></tr>\n" +
                         rows + "</table>\n"));
}

std::string ProjectBody(const nlohmann::json& project, const std::string& baseUrl) {
    // One id ties together the object, the event script's for= attribute and the Init call. The
    // event handler shows the button name and returns '1' to the control.
    const std::string id = "VORAX1";
    return "<div id=\"status\">项目：" + EscapeMarkup(project.value("name", "")) + "</div>\n<object id=\"" + id +
           "\" classid=\"clsid:" + EditorClassIdForPages() +
           "\" style=\"width:100%;height:640px\"></object>\n"
           "<script for=\"" +
           id +
           "\" event=\"OnClickBtn(BtnName)\">\n"
           "document.getElementById('status').textContent = '按钮：' + BtnName;\nreturn '1';\n</script>\n"
           "<script>\n" +
           id + ".Init(" + JsString(project.value("xmguid", "")) + ", " + JsString(project.value("rwguid", "")) + ", " +
           JsString(project.value("askNo", "")) + ", " + JsString(project.value("checkCode", "")) + ", " +
           JsString(baseUrl) + ");\n</script>\n";
}

void ProjectPage(TServerContext& context, const httplib::Request& req, httplib::Response& res) {
    nlohmann::json project;
    {
        // The project is copied so that rendering happens outside the lock on a value that later
        // state changes cannot touch.
        auto lock = context.State.Lock();
        if (const nlohmann::json* found = context.State.FindProject(Param(req, "xmguid")))
            project = *found;
    }
    // The copy stays null when FindProject found nothing, which gives the 404 page.
    if (project.is_null()) {
        res.status = 404;
        return Answer(res, Page("没有这个项目", "<p>没有这个项目，请从<a href=\"./\">项目列表</a>重新打开。</p>\n"));
    }
    Answer(res, Page(project.value("name", ""), ProjectBody(project, context.BaseUrl())));
}

} // namespace

std::string EditorClassIdForPages() {
    return shell::kEditorClassId;
}

void RegisterPlatformPages(httplib::Server& server, TServerContext& context) {
    server.Get("/mh/", Bind(context, StartPage));
    server.Get("/mh/xm", Bind(context, ProjectPage));
}

} // namespace vorax
