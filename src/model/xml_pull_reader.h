#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vorax {

// Reads an XML text tag by tag without building a tree, for files whose tree would take several
// times their size (a project's rows). Comments, processing instructions, CDATA and text are
// passed over; reading ends with the root element's end tag. Throws TReadError naming the file and
// the offset of a malformed tag.
class TXmlPullReader {
public:
    enum class TToken { Start, End };
    struct TAttribute {
        std::string_view Name;
        std::string_view Value; // references and line breaks decoded as a parser does
    };

    // `text` is GBK (see PrepareXmlText) and must outlive the reader.
    TXmlPullReader(std::string_view text, std::string_view fileName);

    // The next start or end tag; a tag closed by "/>" gives both. Nothing follows the root's end.
    TToken Next();
    // Of the last tag, valid until the next call.
    std::string_view Name() const { return FName; }
    const std::vector<TAttribute>& Attributes() const { return FAttributes; }
    std::size_t Offset() const { return FTag; }
    // Reads up to and including the end tag of the element whose start tag was read last.
    void SkipElement();

private:
    [[noreturn]] void Fail(const std::string& message) const;
    void SkipPast(std::size_t opener, std::string_view end, const char* what);
    void SkipDoctype();
    void SkipSpace();
    std::string_view ReadName();
    void ReadStartTag();
    void ReadEndTag();
    std::string_view ReadValue();

    std::string_view FText;
    std::string FFileName;
    std::size_t FAt = 0;
    std::size_t FTag = 0;
    std::string_view FName;
    std::vector<TAttribute> FAttributes;
    std::vector<std::string_view> FOpen;
    bool FPendingEnd = false;
    // Decoded values of the last tag; each keeps its place while the tag's attributes are read.
    std::vector<std::unique_ptr<std::string>> FDecoded;
    std::size_t FDecodedUsed = 0;
};

} // namespace vorax
