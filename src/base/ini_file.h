#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vorax {

// An INI file with the semantics of the Windows profile functions: sections and keys match
// without ASCII case, the first occurrence wins, and a write changes one line in place.
class TIniFile {
public:
    explicit TIniFile(std::filesystem::path file);

    const std::filesystem::path& FileName() const { return FFile; }

    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;
    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    std::vector<std::string> ReadSections() const;
    std::vector<std::string> ReadSection(std::string_view section) const;

    // Each write is saved at once, atomically.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    void WriteBool(std::string_view section, std::string_view key, bool value);
    // Removes every section of that name with its entries.
    void EraseSection(std::string_view section);

private:
    std::vector<std::string> LoadLines() const;
    std::filesystem::path FFile;
};

} // namespace vorax
