/*
 * Builds an XML document as one string, appending each tag as it is called instead of building a
 * tree. FOpen stacks the open elements with the offset and length of each name inside FText, so
 * Close copies the end tag's name out of the text itself. A start tag stays unterminated while
 * attributes may follow; the next child, TextElement or Close decides whether it ends with '>' or
 * " />". Calls must nest: Attribute comes only right after Open or the constructor, Close comes
 * once per Open, and Finish comes last.
 */
#include "model/xml_writer.h"

#include <array>
#include <charconv>

#include "model/xml_io.h"

namespace vorax {

namespace {

// kEnd stops the value at a NUL, kControl becomes a decimal reference, and each other kind becomes
// its named entity.
enum TEscape : unsigned char { kPlain, kEnd, kControl, kAmp, kLess, kGreater, kQuote };

// Attributes escape every control byte and the quote; texts keep tab, LF and CR and escape ">".
constexpr std::array<TEscape, 256> EscapeTable(bool attribute) {
    std::array<TEscape, 256> table{};
    table[0] = kEnd;
    for (int c = 1; c < 32; ++c)
        table[c] = kControl;
    if (!attribute)
        table['\t'] = table['\n'] = table['\r'] = kPlain;
    table['&'] = kAmp;
    table['<'] = kLess;
    if (attribute)
        table['"'] = kQuote;
    else
        table['>'] = kGreater;
    return table;
}
constexpr std::array<TEscape, 256> kAttributeEscapes = EscapeTable(true);
constexpr std::array<TEscape, 256> kTextEscapes = EscapeTable(false);

// Copies runs of plain bytes with a single append and flushes the run before each escaped byte:
// "a<b" appends "a", then "&lt;", then "b" after the loop.
void AppendEscaped(std::string& out, std::string_view value, const std::array<TEscape, 256>& table) {
    const char* run = value.data();
    const char* end = value.data() + value.size();
    for (const char* at = run; at != end; ++at) {
        TEscape kind = table[static_cast<unsigned char>(*at)];
        if (kind == kPlain)
            continue;
        out.append(run, at);
        run = at + 1;
        switch (kind) {
        case kEnd:
            // The run before the NUL is already appended; nothing after it is written.
            return;
        case kControl: {
            // Two decimal digits suffice because only bytes 1 to 31 reach here; a tab in an
            // attribute gives "&#09;".
            const char code[] = {'&', '#', static_cast<char>('0' + *at / 10), static_cast<char>('0' + *at % 10), ';'};
            out.append(code, sizeof code);
            break;
        }
        case kAmp:
            out += "&amp;";
            break;
        case kLess:
            out += "&lt;";
            break;
        case kGreater:
            out += "&gt;";
            break;
        case kQuote:
            out += "&quot;";
            break;
        case kPlain:
            break;
        }
    }
    out.append(run, end);
}

} // namespace

TXmlWriter::TXmlWriter(std::string_view rootName) {
    FText = "<?xml version=\"1.0\" encoding=\"GB2312\"?>";
    StartElement(rootName);
}

void TXmlWriter::EndStartTag() {
    if (FStartTagOpen) {
        FText += '>';
        FStartTagOpen = false;
    }
}

void TXmlWriter::StartElement(std::string_view name) {
    // A new child ends the parent's start tag with '>' and marks the parent, so Close writes a
    // separate end tag rather than " />".
    if (!FOpen.empty()) {
        EndStartTag();
        FOpen.back().HasChildren = true;
    }
    FText += '\n';
    // Two spaces per open ancestor; the root sits at depth 0 on the line after the declaration.
    FText.append(2 * FOpen.size(), ' ');
    FText += '<';
    // Records where the name begins in FText, so no copy of `name` is kept.
    FOpen.push_back({FText.size(), name.size(), false});
    FText += name;
    FStartTagOpen = true;
}

void TXmlWriter::Open(std::string_view name) {
    StartElement(name);
}

// Belongs inside a start tag that is still open; an empty value still writes name="".
void TXmlWriter::Attribute(std::string_view name, std::string_view value) {
    FText += ' ';
    FText += name;
    FText += "=\"";
    AppendEscaped(FText, value, kAttributeEscapes);
    FText += '"';
}

void TXmlWriter::Attribute(std::string_view name, long long value) {
    char digits[24];
    // 24 chars hold any long long, which needs at most 20 including the sign.
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    Attribute(name, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void TXmlWriter::TextElement(std::string_view name, std::string_view text) {
    StartElement(name);
    // Terminated at once, so an empty text still gives "<a></a>"; the entry pushed by StartElement
    // is popped again below.
    FText += '>';
    FStartTagOpen = false;
    AppendEscaped(FText, text, kTextEscapes);
    FText += "</";
    FText += name;
    FText += '>';
    FOpen.pop_back();
}

void TXmlWriter::Close() {
    // Copied before pop_back so the name offsets survive; the indentation then uses the parent's
    // depth.
    TOpenElement element = FOpen.back();
    FOpen.pop_back();
    // Without children the start tag is still open, and " />" closes it: "<a x=\"1\" />".
    if (!element.HasChildren) {
        FText += " />";
        FStartTagOpen = false;
        return;
    }
    FText += '\n';
    FText.append(2 * FOpen.size(), ' ');
    FText += "</";
    // Takes the name from its own start tag, written at NameAt.
    FText.append(FText, element.NameAt, element.NameSize);
    FText += '>';
}

std::string TXmlWriter::Finish() {
    // Closes every element still open, innermost first, the root included.
    while (!FOpen.empty())
        Close();
    FText += '\n';
    // Moving the text out is what leaves the writer spent.
    return std::move(FText);
}

void TXmlWriter::Save(const std::filesystem::path& file) {
    SaveXmlText(file, Finish());
}

} // namespace vorax
