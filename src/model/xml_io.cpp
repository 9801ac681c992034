/*
 * Shared reading and writing helpers for template and project XML. ParseXmlBytes prepares the
 * bytes, rewrites non-ASCII character references as GBK and parses the result in place with
 * pugixml. Strict converters turn attribute texts into integers, dates and booleans. Output is
 * collected into a string, which SaveXmlText writes after making sure the folder exists. Every
 * read failure is a TReadError carrying the file name and, when known, a byte offset.
 */
#include "model/xml_io.h"

#include <charconv>
#include <cstring>

#include "base/files.h"
#include "base/text.h"
#include "model/xml_text.h"

namespace vorax {

namespace {

// The parser would turn a character reference above ASCII into UTF-8 inside GBK text; put the
// character's GBK bytes in its place first (none of them is a markup character). Works in place: the
// bytes of a character are never more than its reference; returns the new size.
std::size_t GbkCharacterReferences(char* text, std::size_t size) {
    const std::string_view all(text, size);
    std::size_t read = 0;
    std::size_t write = 0;
    // After a replacement, at is set just before the semicolon, so the next search, two bytes on,
    // starts right after the reference.
    for (std::size_t at = all.find("&#"); at != std::string_view::npos; at = all.find("&#", at + 2)) {
        std::size_t semicolon = all.find(';', at);
        // With no semicolon after this point no further reference can end, so the rest of the text
        // is copied unchanged.
        if (semicolon == std::string_view::npos)
            break;
        // A reference spanning more than 12 bytes from '&' to ';' is left to the parser;
        // "&#1234;", for example, spans 6.
        if (semicolon - at > 12)
            continue;
        const std::optional<char32_t> code = CharacterReferenceCode(all.substr(at + 2, semicolon - at - 2));
        // ASCII references, and anything CharacterReferenceCode rejects, stay in the text for the
        // parser to handle.
        if (!code || *code < 0x80)
            continue;
        const std::string gbk = GbkOfCharacter(*code);
        // memmove, because the kept run between the last replacement and this '&' may overlap its
        // new place further down.
        std::memmove(text + write, text + read, at - read);
        write += at - read;
        std::memcpy(text + write, gbk.data(), gbk.size());
        write += gbk.size();
        read = semicolon + 1;
        at = semicolon - 1;
    }
    // Appends the tail after the last replaced reference. If "&#1234;" (7 bytes) becomes two GBK
    // bytes, for example, the returned size is 5 less than the input.
    std::memmove(text + write, text + read, size - read);
    return write + size - read;
}

} // namespace

// Only a count strictly above the limit throws, so exactly `limit` things are accepted.
void RefuseBeyondLimit(std::size_t count, std::size_t limit, std::string_view what, std::string_view fileName) {
    if (count > limit)
        throw TReadError(std::string(fileName), "more than " + std::to_string(limit) + " " + std::string(what) +
                                                    " (the limit for a template or project file)");
}

// The "file: " prefix appears only with a file name, and the " (at byte N)" suffix only with a
// non-negative offset; the default of -1 means no offset.
TReadError::TReadError(std::string fileName, const std::string& message, std::ptrdiff_t offset)
    : std::runtime_error((fileName.empty() ? std::string() : fileName + ": ") + message +
                         (offset >= 0 ? " (at byte " + std::to_string(offset) + ")" : "")),
      FFileName(std::move(fileName)), FOffset(offset) {}

pugi::xml_node ParseXmlBytes(std::string_view bytes, pugi::xml_document& document, std::string_view fileName) {
    // text may view converted, so converted has to stay alive until the bytes are copied below.
    std::string converted;
    const std::string_view text = PrepareXmlText(bytes, converted, fileName);
    // One copy into memory the document owns, references replaced there, parsed in place.
    auto* buffer = static_cast<char*>(pugi::get_memory_allocation_function()(text.size() + 1));
    if (!buffer)
        throw std::bad_alloc();
    std::memcpy(buffer, text.data(), text.size());
    // Replacing references only shrinks the text, so size never exceeds the bytes copied.
    const std::size_t size = GbkCharacterReferences(buffer, text.size());
    pugi::xml_parse_result result =
        document.load_buffer_inplace_own(buffer, size, pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        throw TReadError(std::string(fileName), result.description(), result.offset);
    pugi::xml_node root = document.document_element();
    // A document holding only comments or declarations parses, but it has no element, and that is
    // treated as an error.
    if (!root)
        throw TReadError(std::string(fileName), "no root element");
    return root;
}

int RequireInt(std::string_view text, std::string_view what, std::string_view fileName) {
    // A leading '+' is stripped because from_chars does not take one: "+12" gives 12, while "", a
    // bare "+" or "12a" throws.
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text has to be consumed; stopping early, as at the space in "1 2", or a value
    // outside int makes it invalid.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        throw TReadError(std::string(fileName),
                         "'" + std::string(text) + "' is not a valid integer (" + std::string(what) + ")");
    return value;
}

int OptionalInt(std::string_view text, std::string_view what, std::string_view fileName) {
    return text.empty() ? 0 : RequireInt(text, what, fileName);
}

TDateTime RequireDateTime(std::string_view text, std::string_view what, std::string_view fileName) {
    std::optional<TDateTime> value = ParseDateTime(text);
    if (!value)
        throw TReadError(std::string(fileName),
                         "'" + std::string(text) + "' is not a valid date and time (" + std::string(what) + ")");
    return *value;
}

bool RequireBool(std::string_view text, std::string_view what, std::string_view fileName) {
    // "True" and "False" are matched without regard to case first. Any other text has to be a
    // whole integer, with nonzero meaning true: "2" gives true, "0" gives false, and "+1" throws.
    if (SameText(text, "True"))
        return true;
    if (SameText(text, "False"))
        return false;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw TReadError(std::string(fileName),
                         "'" + std::string(text) + "' is not a valid boolean (" + std::string(what) + ")");
    return value != 0;
}

// Gives the spellings RequireBool checks first, so a written flag reads back as the same value.
const char* BoolText(bool value) {
    return value ? "True" : "False";
}

namespace {
// Appends pugixml's output to a caller's string; the writer holds only a reference, so the string
// must outlive it.
class TStringWriter : public pugi::xml_writer {
public:
    explicit TStringWriter(std::string& out) : FOut(out) {}
    void write(const void* data, std::size_t size) override { FOut.append(static_cast<const char*>(data), size); }

private:
    std::string& FOut;
};
} // namespace

std::string XmlDocumentText(const pugi::xml_document& document) {
    std::string text;
    TStringWriter writer(text);
    // Raw bytes out: the model's texts are GBK already.
    document.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
    return text;
}

void SaveXmlText(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::path folder = file.parent_path();
    std::error_code error;
    // Only the immediate folder is created; if its parent is also missing, create_directory
    // reports an error, which is thrown as TFileError.
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
        std::filesystem::create_directory(folder, error);
        if (error)
            throw TFileError("cannot create folder " + folder.string() + ": " + error.message());
    }
    // The file is written only once the folder exists.
    WriteFileAtomic(file, text);
}

} // namespace vorax
