#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vorax {

// The package format as the server needs it: packing a template folder for seeding, opening a
// package to check it, and reading the enciphered header of a block-uploaded package.
class TPackageCodec {
public:
    explicit TPackageCodec(std::string password) : FPassword(std::move(password)) {}

    void PackFolder(const std::filesystem::path& folder, const std::filesystem::path& package) const;
    // Throws when the package cannot be deciphered or unzipped.
    void Unpack(const std::filesystem::path& package, const std::filesystem::path& folder) const;

    // The six header lines (or however many there are) of an upload package; `payloadOffset`
    // receives where the data package starts. Throws std::runtime_error when unreadable.
    std::vector<std::string> ReadUploadHeader(std::string_view upload, std::size_t& payloadOffset) const;
    // Builds an upload package (used by tests and by anyone trying the block upload by hand).
    std::string MakeUploadPackage(const std::vector<std::string>& headerLines, std::string_view package) const;

private:
    std::string FPassword;
};

} // namespace vorax
