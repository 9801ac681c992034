#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/dates.h"

namespace vorax {

// A template or project file that cannot be read: malformed, empty, or a required value missing
// or malformed. Carries the file name and, where the parser gives one, the byte offset.
class TReadError : public std::runtime_error {
public:
    TReadError(std::string fileName, const std::string& message, std::ptrdiff_t offset = -1);
    const std::string& FileName() const { return FFileName; }
    std::ptrdiff_t Offset() const { return FOffset; }

private:
    std::string FFileName;
    std::ptrdiff_t FOffset;
};

// Parses bytes honouring the declaration: GB2312, GBK and GB18030 stay as they are; UTF-8 or no
// declaration is converted to GBK first. Returns the root element; throws TReadError.
pugi::xml_node ParseXmlBytes(std::string_view bytes, pugi::xml_document& document, std::string_view fileName);

// Throws TReadError naming the file and the limit when `count` things of a kind (`what`, plural)
// pass the limit for them (base/content_limits.h).
void RefuseBeyondLimit(std::size_t count, std::size_t limit, std::string_view what, std::string_view fileName);

// Values of a parsed document; absent reads as empty.
inline std::string AttrText(const pugi::xml_node& node, const char* name) {
    return node.attribute(name).value();
}
inline std::string ChildText(const pugi::xml_node& node, const char* name) {
    return node.child(name).text().get();
}

// Strict conversions for required values; `what` names the value in the error.
int RequireInt(std::string_view text, std::string_view what, std::string_view fileName);
// Empty gives 0; anything else must be an integer.
int OptionalInt(std::string_view text, std::string_view what, std::string_view fileName);
TDateTime RequireDateTime(std::string_view text, std::string_view what, std::string_view fileName);
bool RequireBool(std::string_view text, std::string_view what, std::string_view fileName);
const char* BoolText(bool value);

// A parsed document as indented GBK text, for files that are edited in place (new files are
// written with TXmlWriter).
std::string XmlDocumentText(const pugi::xml_document& document);
// Creates the file's folder (one level) and writes the text atomically; throws TFileError.
void SaveXmlText(const std::filesystem::path& file, std::string_view text);
inline void SaveXmlDocument(const std::filesystem::path& file, const pugi::xml_document& document) {
    SaveXmlText(file, XmlDocumentText(document));
}

} // namespace vorax
