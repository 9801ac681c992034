#include "model/xml_io.h"

#include <charconv>
#include <cstring>

#include "base/content_limits.h"
#include "base/files.h"
#include "base/text.h"

namespace vorax {

namespace {

// The encoding label of the declaration, or empty.
std::string DeclaredEncoding(std::string_view bytes) {
    if (!StartsWith(bytes, "<?xml"))
        return {};
    std::string_view head = bytes.substr(0, bytes.find("?>"));
    std::size_t at = head.find("encoding");
    if (at == std::string_view::npos)
        return {};
    std::size_t open = head.find_first_of("\"'", at);
    if (open == std::string_view::npos)
        return {};
    std::size_t close = head.find(head[open], open + 1);
    if (close == std::string_view::npos)
        return {};
    return std::string(head.substr(open + 1, close - open - 1));
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The parser would turn a character reference above ASCII into UTF-8 inside GBK text; put the
// character's GBK bytes in its place first (none of them is a markup character). Works in place: the
// bytes of a character are never more than its reference; returns the new size.
std::size_t GbkCharacterReferences(char* text, std::size_t size) {
    const std::string_view all(text, size);
    std::size_t read = 0;
    std::size_t write = 0;
    for (std::size_t at = all.find("&#"); at != std::string_view::npos; at = all.find("&#", at + 2)) {
        std::size_t semicolon = all.find(';', at);
        if (semicolon == std::string_view::npos)
            break;
        if (semicolon - at > 12)
            continue;
        bool hex = text[at + 2] == 'x' || text[at + 2] == 'X';
        const char* first = text + at + (hex ? 3 : 2);
        const char* last = text + semicolon;
        std::uint32_t code = 0;
        auto [end, ec] = std::from_chars(first, last, code, hex ? 16 : 10);
        if (ec != std::errc() || end != last || first == last || code < 0x80 || code > 0x10FFFF ||
            (code >= 0xD800 && code < 0xE000))
            continue;
        std::string utf8;
        AppendUtf8(utf8, code);
        const std::string gbk = Gbk(utf8);
        std::memmove(text + write, text + read, at - read);
        write += at - read;
        std::memcpy(text + write, gbk.data(), gbk.size());
        write += gbk.size();
        read = semicolon + 1;
        at = semicolon - 1;
    }
    std::memmove(text + write, text + read, size - read);
    return write + size - read;
}

// Start tags (not end tags, declarations, comments or processing instructions).
std::size_t CountElements(std::string_view bytes) {
    std::size_t count = 0;
    for (std::size_t at = bytes.find('<'); at != std::string_view::npos; at = bytes.find('<', at + 1))
        if (at + 1 < bytes.size() && bytes[at + 1] != '/' && bytes[at + 1] != '?' && bytes[at + 1] != '!')
            ++count;
    return count;
}

} // namespace

void RefuseBeyondLimit(std::size_t count, std::size_t limit, std::string_view what, std::string_view fileName) {
    if (count > limit)
        throw TReadError(std::string(fileName), "more than " + std::to_string(limit) + " " + std::string(what) +
                                                    " (the limit for a template or project file)");
}

TReadError::TReadError(std::string fileName, const std::string& message, std::ptrdiff_t offset)
    : std::runtime_error((fileName.empty() ? std::string() : fileName + ": ") + message +
                         (offset >= 0 ? " (at byte " + std::to_string(offset) + ")" : "")),
      FFileName(std::move(fileName)), FOffset(offset) {}

pugi::xml_node ParseXmlBytes(std::string_view bytes, pugi::xml_document& document, std::string_view fileName) {
    if (StartsWith(bytes, "\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    RefuseBeyondLimit(bytes.size() >> 20, kMaxXmlFileBytes >> 20, "MB", fileName);
    RefuseBeyondLimit(CountElements(bytes), kMaxXmlElements, "elements", fileName);
    if (Trim(bytes.substr(0, 64)).empty() && Trim(bytes).empty())
        throw TReadError(std::string(fileName), "empty document");
    std::string encoding = UpperAscii(DeclaredEncoding(bytes));
    bool gbk = encoding == "GB2312" || encoding == "GBK" || encoding == "GB18030" || encoding == "CP936";
    std::string converted;
    if (!gbk)
        converted = Gbk(bytes);
    std::string_view text = gbk ? bytes : std::string_view(converted);
    // One copy into memory the document owns, references replaced there, parsed in place.
    auto* buffer = static_cast<char*>(pugi::get_memory_allocation_function()(text.size() + 1));
    if (!buffer)
        throw std::bad_alloc();
    std::memcpy(buffer, text.data(), text.size());
    const std::size_t size = GbkCharacterReferences(buffer, text.size());
    pugi::xml_parse_result result =
        document.load_buffer_inplace_own(buffer, size, pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        throw TReadError(std::string(fileName), result.description(), result.offset);
    pugi::xml_node root = document.document_element();
    if (!root)
        throw TReadError(std::string(fileName), "no root element");
    return root;
}

int RequireInt(std::string_view text, std::string_view what, std::string_view fileName) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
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

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

namespace {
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
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
        std::filesystem::create_directory(folder, error);
        if (error)
            throw TFileError("cannot create folder " + folder.string() + ": " + error.message());
    }
    WriteFileAtomic(file, text);
}

} // namespace vorax
