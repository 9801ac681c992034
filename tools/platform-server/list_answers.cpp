/*
 * Builds the XML text answers the client reads: the project status, the commit result, and the
 * attachment and PDF lists. Each value is read from the project's JSON and passed through
 * EscapeMarkup. Both lists are ordered by a numeric scsort key, keeping stored order for ties.
 */
#include "list_answers.h"

#include "markup.h"
#include "project_access.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace vorax {

// This fixes the element order in StatusXml and the only status names SetStatus accepts.
const char* const kStatusNames[6] = {"xmiscommit", "tjcommit",        "comtrol",
                                     "sbrecommit", "sbnotuploadsize", "sbnotcommittime"};

namespace {

// Only the value is escaped; the indent and element name are inserted as they stand.
void Element(std::string& out, const char* indent, const char* name, std::string_view value) {
    out += indent;
    out += "<" + std::string(name) + ">" + EscapeMarkup(value) + "</" + name + ">\n";
}

// Strings come back as they are and integers as decimal text; a missing key or any other type
// gives an empty string.
std::string Text(const nlohmann::json& item, const char* key) {
    const auto& value = item.contains(key) ? item.at(key) : nlohmann::json();
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number_integer())
        return std::to_string(value.get<std::int64_t>());
    return {};
}

// The whole text must parse: "12" gives 12, while "12a" and "" give 0. Negative keys sort before
// those.
long SortKey(const nlohmann::json& item) {
    std::string text = Text(item, "scsort");
    char* end = nullptr;
    long key = std::strtol(text.c_str(), &end, 10);
    return end && *end == '\0' ? key : 0;
}

// Items of project[key] in their scsort order, as the platform lists them.
std::vector<const nlohmann::json*> Sorted(const nlohmann::json& project, const char* key) {
    std::vector<const nlohmann::json*> items;
    auto list = project.find(key);
    if (list != project.end() && list->is_array())
        for (const auto& item : *list)
            items.push_back(&item);
    // The sort is stable, so items with equal keys, including every unparsable one (key 0), keep
    // their stored order.
    std::stable_sort(items.begin(), items.end(),
                     [](const nlohmann::json* a, const nlohmann::json* b) { return SortKey(*a) < SortKey(*b); });
    return items;
}

} // namespace

std::string StatusXml(const nlohmann::json& project) {
    std::string out = "<xmstate>\n";
    for (const char* name : kStatusNames)
        Element(out, "  ", name, StatusValue(project, name));
    return out + "</xmstate>\n";
}

std::string TjCommitXml(const nlohmann::json& project) {
    std::string text = project.value("tjCommitText", "");
    std::string out = "<result>\n";
    Element(out, "  ", "TJ_COMMITDATE", project.value("tjCommitDate", ""));
    // An empty commit text is sent as the literal "NULL".
    Element(out, "  ", "TJ_COMMITTEXT", text.empty() ? "NULL" : text);
    return out + "</result>\n";
}

std::string AttachListXml(const nlohmann::json& project) {
    std::string out = "<ATTACHLIST>\n";
    for (const nlohmann::json* item : Sorted(project, "attachments")) {
        out += "  <ATTACH>\n";
        Element(out, "    ", "SCGUID", Text(*item, "scguid"));
        Element(out, "    ", "RWDOCGUID", Text(*item, "rwdocguid"));
        Element(out, "    ", "SCSORT", Text(*item, "scsort"));
        Element(out, "    ", "SCSOURCEFILENAME", Text(*item, "filename"));
        Element(out, "    ", "SCFILETYPE", Text(*item, "filetype"));
        // The attachment list gives KB, as the client's own index does.
        Element(out, "    ", "SCFILESIZE", std::to_string(item->value("filesize", 0) / 1024));
        Element(out, "    ", "SCFILEDES", Text(*item, "des"));
        Element(out, "    ", "UPDATEDATE", Text(*item, "updatedate"));
        Element(out, "    ", "SCMD5", Text(*item, "md5"));
        out += "  </ATTACH>\n";
    }
    return out + "</ATTACHLIST>\n";
}

std::string PdfListXml(const nlohmann::json& project) {
    std::string out = "<pdflist>\n";
    for (const nlohmann::json* item : Sorted(project, "pdfs")) {
        out += "  <pdf>\n";
        Element(out, "    ", "scguid", Text(*item, "scguid"));
        Element(out, "    ", "rwdocguid", Text(*item, "rwdocguid"));
        Element(out, "    ", "scsort", Text(*item, "scsort"));
        Element(out, "    ", "scsourcefilename", Text(*item, "filename"));
        Element(out, "    ", "scfiletype", Text(*item, "filetype"));
        // Unlike the attachment list, the PDF list gives the size in bytes, unchanged.
        Element(out, "    ", "scfilesize", Text(*item, "filesize"));
        Element(out, "    ", "scfiledes", Text(*item, "des"));
        Element(out, "    ", "updatedate", Text(*item, "updatedate"));
        Element(out, "    ", "scmd5", Text(*item, "md5"));
        out += "  </pdf>\n";
    }
    return out + "</pdflist>\n";
}

} // namespace vorax
