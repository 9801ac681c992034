/*
 * Provides the rules for checking files chosen as attachments. It splits an attachment type's
 * extension list and builds the open dialog's filters from it. It also tests a name's extension
 * against the list, compares the first bytes of PDF and JPEG files with their extension, and
 * converts byte sizes to KB.
 */
#include "documents/intake_rules.h"

#include "base/text.h"

#include <fstream>

namespace vorax {

std::vector<std::string> SplitExtensions(std::string_view fileTypes) {
    std::vector<std::string> items;
    std::string item;
    // The appended comma flushes the last item, and runs of separators produce no empty items. For
    // example, "pdf, jpg" gives "pdf" and "jpg", and "" gives an empty list.
    for (char c : std::string(fileTypes) + ",") {
        if (c == ',' || c == ' ') {
            if (!item.empty())
                items.push_back(item);
            item.clear();
        } else {
            item += c;
        }
    }
    return items;
}

namespace {

std::string Patterns(std::string_view fileTypes, std::string_view separator) {
    std::string list;
    for (const std::string& extension : SplitExtensions(fileTypes))
        list += (list.empty() ? "" : std::string(separator)) + "*." + extension;
    return list;
}

std::string Head(const std::filesystem::path& file, std::size_t count) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    // gcount trims the string to the bytes actually read. A short file therefore gives a shorter
    // string and an unreadable file an empty one, so the signature checks below fail.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

} // namespace

std::string FileFilter(std::string_view fileTypes) {
    const std::string list = Patterns(fileTypes, ";");
    return list.empty() ? std::string() : "(" + list + ")|" + list;
}

std::string PortFilter(std::string_view fileTypes) {
    const std::string list = Patterns(fileTypes, " ");
    return list.empty() ? std::string() : "(" + list + ")";
}

std::string ExtensionOf(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    // Only the last dot counts: "a.tar.gz" gives "gz", while "name." and "readme" both give an
    // empty string.
    return dot == std::string_view::npos ? std::string() : std::string(fileName.substr(dot + 1));
}

bool ExtensionAllowed(std::string_view fileName, std::string_view fileTypes) {
    const std::vector<std::string> allowed = SplitExtensions(fileTypes);
    // An empty or blank list allows every file.
    if (allowed.empty())
        return true;
    const std::string extension = ExtensionOf(fileName);
    for (const std::string& item : allowed)
        if (SameText(item, extension))
            return true;
    return false;
}

std::string ContentMismatch(const std::filesystem::path& file, std::string_view fileName) {
    // The extension is lowercased, so "Scan.PDF" is checked as a PDF. Any other extension is not
    // checked and yields an empty result.
    const std::string extension = LowerAscii(ExtensionOf(fileName));
    if (extension == "pdf") {
        // Writers may put a few bytes before the header; readers look for it in the first kilobyte.
        if (Head(file, 1024).find("%PDF-") == std::string::npos)
            return std::string(fileName) + Gbk("不是PDF文件（文件内容与扩展名不符），请选择真正的PDF文件！");
    } else if (extension == "jpg" || extension == "jpeg") {
        // A file shorter than three bytes also fails, since Head then returns fewer bytes.
        if (Head(file, 3) != std::string("\xFF\xD8\xFF", 3))
            return std::string(fileName) + Gbk("不是JPG图片（文件内容与扩展名不符），请选择真正的JPG图片！");
    }
    return {};
}

long long SizeInKB(long long bytes) {
    // Integer division truncates, so 1023 bytes gives 0 and 2047 bytes gives 1.
    return bytes / 1024;
}

} // namespace vorax
