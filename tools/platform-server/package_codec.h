#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vorax {

// The package format as the server needs it, on top of the client's own package code: packing a
// template folder for seeding, opening a package to check it, and the header of an upload package.
// The password is the shared package setting (VORAX_PACKAGE_PASSWORD, else the platform's value).
class TPackageCodec {
public:
    // Packs a copy of `folder`, so that no scratch file lands beside the original. Throws on failure.
    void PackFolder(const std::filesystem::path& folder, const std::filesystem::path& package) const;
    // Throws when the package cannot be deciphered or unzipped; the package itself is kept.
    void Unpack(const std::filesystem::path& package, const std::filesystem::path& folder) const;

    // The header lines of an upload package; `payloadOffset` receives where the data package
    // starts. Throws std::runtime_error when the header cannot be read.
    std::vector<std::string> ReadUploadHeader(std::string_view upload, std::size_t& payloadOffset) const;
    // Builds an upload package from header lines and a data package (for tests and manual tries).
    std::string MakeUploadPackage(const std::vector<std::string>& headerLines, std::string_view package) const;
};

} // namespace vorax
