#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vorax {

// Writes an indented GBK document with the GB2312 declaration straight into text, element by
// element, in exactly the layout and escaping of a saved pugixml document: every writer of the
// system goes through it, and large data files never exist twice in memory as a tree.
// Values are written up to their first NUL byte, as a C string would be.
class TXmlWriter {
public:
    explicit TXmlWriter(std::string_view rootName);

    // Room for a document of about this many bytes, so that a large one is not copied as it grows.
    void Reserve(std::size_t bytes) { FText.reserve(bytes); }
    // A child of the element opened last.
    void Open(std::string_view name);
    void Attribute(std::string_view name, std::string_view value);
    void Attribute(std::string_view name, long long value);
    // A child holding only text (an empty text still writes both tags).
    void TextElement(std::string_view name, std::string_view text);
    void Close();
    // Closes what is still open and hands over the text; the writer is spent afterwards.
    std::string Finish();
    // Finishes and saves atomically, creating the file's folder (one level); throws TFileError.
    void Save(const std::filesystem::path& file);

private:
    void EndStartTag();
    void StartElement(std::string_view name);

    struct TOpenElement {
        std::size_t NameAt;
        std::size_t NameSize;
        bool HasChildren;
    };
    std::string FText;
    std::vector<TOpenElement> FOpen;
    bool FStartTagOpen = false;
};

} // namespace vorax
