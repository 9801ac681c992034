/*
 * A forward-only XML reader. Next skips character data, comments, CDATA sections, processing
 * instructions and a document type before the root, and returns each start or end tag as a token.
 * It keeps the stack of open element names and the current start tag's attributes. Names and plain
 * values are views into the text. Values holding references, line breaks or tabs are decoded into
 * buffers that are reused from one start tag to the next. A self-closing tag yields Start, and End
 * on the following call. Errors throw TReadError with the offset of the current tag.
 */
#include "model/xml_pull_reader.h"

#include "model/xml_io.h"
#include "model/xml_text.h"

#include <algorithm>
#include <array>
#include <optional>

namespace vorax {

namespace {

// The four XML white-space bytes, skipped between names, '=' and values.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// GBK's second bytes are never markup characters, so names are read byte by byte.
constexpr auto kNameBytes = [] {
    // Every byte except white space, '/', '<', '>', '=', the two quotes and NUL counts as a name
    // byte, so all bytes from 0x80 up are accepted and no further name rules are checked.
    std::array<bool, 256> name{};
    for (int c = 0; c < 256; ++c)
        name[static_cast<std::size_t>(c)] =
            std::string_view(" \t\r\n/><=\"'").find(static_cast<char>(c)) == std::string_view::npos && c != 0;
    return name;
}();

bool IsNameByte(char c) {
    // The cast through unsigned char makes a high byte index 128 to 255 rather than a negative
    // slot.
    return kNameBytes[static_cast<unsigned char>(c)];
}

// A byte a value cannot keep as it is: a reference, a line break or a tab.
constexpr auto IsSpecial = [](char c) { return c == '&' || c == '\r' || c == '\n' || c == '\t'; };

// Only the five predefined entities are recognised; any other name, such as "nbsp", is kept
// literally by DecodeValue.
std::optional<char> NamedEntity(std::string_view name) {
    if (name == "lt")
        return '<';
    if (name == "gt")
        return '>';
    if (name == "amp")
        return '&';
    if (name == "quot")
        return '"';
    if (name == "apos")
        return '\'';
    return std::nullopt;
}

// A value as the tree parser gives it: references replaced, each line break or tab a blank ("\r\n" one).
void DecodeValue(std::string_view raw, std::string& out) {
    // Cleared first, so a reused buffer holds only this value.
    out.clear();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // Copies the run up to the next special byte in one append; i then points at that byte,
        // and the loop's ++i steps past it.
        const std::size_t special = std::find_if(raw.begin() + i, raw.end(), IsSpecial) - raw.begin();
        out.append(raw.data() + i, special - i);
        i = special;
        if (i == raw.size())
            break;
        const char c = raw[i];
        // A tab, CR or LF each becomes one space, and CR LF together becomes a single space:
        // "a\r\nb" gives "a b".
        if (c != '&') {
            out += ' ';
            if (c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n')
                ++i;
            continue;
        }
        const std::size_t semicolon = raw.find(';', i);
        // A reference has to close within 12 bytes of the '&'. Otherwise, or with no ';' at all,
        // the '&' is kept and scanning goes on right after it.
        if (semicolon != std::string_view::npos && semicolon - i <= 12) {
            const std::string_view name = raw.substr(i + 1, semicolon - i - 1);
            if (name.starts_with('#')) {
                // Code 0, and codes CharacterReferenceCode rejects, fall through and keep the '&'.
                // A code below 0x80 becomes one byte ("&#65;" gives "A"), and a higher one becomes
                // its GBK bytes.
                if (std::optional<char32_t> code = CharacterReferenceCode(name.substr(1)); code && *code != 0) {
                    if (*code < 0x80)
                        out += static_cast<char>(*code);
                    else
                        out += GbkOfCharacter(*code);
                    // i rests on the semicolon, so the loop increment moves past it.
                    i = semicolon;
                    continue;
                }
            } else if (std::optional<char> named = NamedEntity(name)) {
                out += *named;
                i = semicolon;
                continue;
            }
        }
        // For an unrecognised reference only the '&' is written here; the rest is copied as
        // ordinary text on the next round.
        out += c;
    }
}

} // namespace

TXmlPullReader::TXmlPullReader(std::string_view text, std::string_view fileName) : FText(text), FFileName(fileName) {}

void TXmlPullReader::Fail(const std::string& message) const {
    // FTag, the offset of the '<' being read, becomes the error's byte offset; when no '<' is
    // left, it is the text's size.
    throw TReadError(FFileName, message, static_cast<std::ptrdiff_t>(FTag));
}

TXmlPullReader::TToken TXmlPullReader::Next() {
    // A self-closing tag leaves its End for this call. The element is popped only now, so between
    // the two tokens it still counts as open and its attributes stay readable.
    if (FPendingEnd) {
        FPendingEnd = false;
        FAttributes.clear();
        FOpen.pop_back();
        return TToken::End;
    }
    for (;;) {
        // The search starts at FAt, so any text between tags is passed over unread.
        FTag = FText.find('<', FAt);
        if (FTag == std::string_view::npos) {
            // Any call that finds no further '<' fails, so a caller has to stop once the root's
            // End has been returned.
            FTag = FText.size();
            Fail(FOpen.empty() ? "no root element" : "the file ends inside <" + std::string(FOpen.back()) + ">");
        }
        const std::string_view rest = FText.substr(FTag);
        // Comment and CDATA openers also start with "<!", so they are tested before the
        // document-type branch, which applies only while no element is open.
        if (rest.starts_with("<!--")) {
            SkipPast(4, "-->", "comment");
        } else if (rest.starts_with("<![CDATA[")) {
            SkipPast(9, "]]>", "CDATA section");
        } else if (rest.starts_with("<?")) {
            SkipPast(2, "?>", "processing instruction");
        } else if (rest.starts_with("<!") && FOpen.empty()) {
            SkipDoctype();
        } else if (rest.starts_with("</")) {
            ReadEndTag();
            return TToken::End;
        } else {
            ReadStartTag();
            return TToken::Start;
        }
    }
}

// Meant to be called right after a Start token. depth counts that element; each later Start adds
// one and each End removes one, until the element's own End. A self-closing element therefore ends
// on the very next call.
void TXmlPullReader::SkipElement() {
    for (std::size_t depth = 1; depth > 0;)
        depth = Next() == TToken::Start ? depth + 1 : depth - 1;
}

void TXmlPullReader::SkipPast(std::size_t opener, std::string_view end, const char* what) {
    // Searching past the opener keeps its bytes from being reused: in "<!-->" a search from the
    // '<' would find "-->" at offset 2, but one from offset 4 does not.
    const std::size_t at = FText.find(end, FTag + opener);
    if (at == std::string_view::npos)
        Fail(std::string("unterminated ") + what);
    FAt = at + end.size();
}

void TXmlPullReader::SkipDoctype() {
    // An internal subset in brackets may hold a '>' of its own.
    std::size_t at = FTag + 2;
    // When a '[' comes before the first '>', the closing '>' is looked for only after the next
    // ']'. So "<!DOCTYPE a [<!ENTITY b \"c\">]>" ends at the final '>'.
    const std::size_t open = FText.find('[', at);
    if (open < FText.find('>', at))
        at = FText.find(']', open);
    if (at != std::string_view::npos)
        at = FText.find('>', at);
    if (at == std::string_view::npos)
        Fail("unterminated document type");
    FAt = at + 1;
}

void TXmlPullReader::SkipSpace() {
    while (FAt < FText.size() && IsSpace(FText[FAt]))
        ++FAt;
}

// May return an empty view when the byte at FAt is not a name byte; every caller treats an empty
// name as malformed.
std::string_view TXmlPullReader::ReadName() {
    const std::size_t start = FAt;
    while (FAt < FText.size() && IsNameByte(FText[FAt]))
        ++FAt;
    return FText.substr(start, FAt - start);
}

void TXmlPullReader::ReadEndTag() {
    // Skips "</". White space may come between the name and the '>' but not before the name: "</a
    // >" is read, "</ a>" fails.
    FAt = FTag + 2;
    FName = ReadName();
    SkipSpace();
    if (FAt >= FText.size() || FText[FAt] != '>')
        Fail("malformed end tag");
    ++FAt;
    // The name has to match the innermost open element byte for byte.
    if (FOpen.empty() || FOpen.back() != FName)
        Fail("end tag </" + std::string(FName) + "> does not match <" +
             (FOpen.empty() ? std::string() : std::string(FOpen.back())) + ">");
    // Attributes belong to start tags only, so an End token carries none.
    FOpen.pop_back();
    FAttributes.clear();
}

void TXmlPullReader::ReadStartTag() {
    FAt = FTag + 1;
    FName = ReadName();
    if (FName.empty())
        Fail("malformed start tag");
    // Resetting FDecodedUsed lets this tag's decoded values reuse the previous tag's buffers, so
    // decoded views from an earlier tag may change.
    FAttributes.clear();
    FDecodedUsed = 0;
    for (;;) {
        SkipSpace();
        if (FAt >= FText.size())
            Fail("the file ends inside the tag <" + std::string(FName) + ">");
        if (FText[FAt] == '>') {
            ++FAt;
            break;
        }
        // '/' has to be followed at once by '>'. The End it implies is delivered by the next call
        // to Next.
        if (FText[FAt] == '/') {
            if (FAt + 1 >= FText.size() || FText[FAt + 1] != '>')
                Fail("malformed tag <" + std::string(FName) + ">");
            FAt += 2;
            FPendingEnd = true;
            break;
        }
        const std::string_view name = ReadName();
        SkipSpace();
        // An attribute needs a name and '=', with white space allowed around the '=', as in a =
        // "1". Duplicate names are not checked; each is kept in order.
        if (name.empty() || FAt >= FText.size() || FText[FAt] != '=')
            Fail("malformed attribute in <" + std::string(FName) + ">");
        ++FAt;
        SkipSpace();
        FAttributes.push_back({name, ReadValue()});
    }
    // Pushed even for a self-closing tag; the pending End pops it again.
    FOpen.push_back(FName);
}

std::string_view TXmlPullReader::ReadValue() {
    if (FAt >= FText.size() || (FText[FAt] != '"' && FText[FAt] != '\''))
        Fail("attribute value without quotes in <" + std::string(FName) + ">");
    const char quote = FText[FAt];
    // The value runs to the next quote of the same kind, so the other kind, and even '<' or '>',
    // may appear inside it.
    const std::size_t close = FText.find(quote, FAt + 1);
    if (close == std::string_view::npos)
        Fail("unterminated attribute value in <" + std::string(FName) + ">");
    const std::string_view raw = FText.substr(FAt + 1, close - FAt - 1);
    FAt = close + 1;
    // A value with no reference, line break or tab is returned as a view into the text, with no
    // copy.
    if (std::none_of(raw.begin(), raw.end(), IsSpecial))
        return raw;
    // A buffer is added only when all existing ones are in use. Each string sits behind its own
    // unique_ptr, so its address stays fixed when the list grows and earlier views from this tag
    // remain valid.
    if (FDecodedUsed == FDecoded.size())
        FDecoded.push_back(std::make_unique<std::string>());
    std::string& decoded = *FDecoded[FDecodedUsed++];
    DecodeValue(raw, decoded);
    return decoded;
}

} // namespace vorax
