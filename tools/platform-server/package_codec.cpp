/*
 * Wraps the client's package code for the server. PackFolder and Unpack run TBuildDataFile on
 * copies inside a scratch folder, which TScratch deletes on every exit path, including throws.
 * ReadUploadHeader and MakeUploadPackage read and write the framing of an upload package and are
 * inverses of each other. That framing is a 4-byte little-endian length, then that many bytes of
 * Base64 text holding the enciphered header lines, then the data package. Both header functions
 * use PackagePassword().
 */
#include "package_codec.h"

#include "base/crypto.h"
#include "base/files.h"
#include "model/build_data_file.h"
#include "model/package_cipher.h"

#include <cstdint>
#include <optional>
#include <stdexcept>

namespace vorax {

namespace {

// A scratch folder removed with everything in it when the scope ends.
struct TScratch {
    // The folder is created when a TScratch is constructed. The destructor removes it even when an
    // exception unwinds the scope.
    fs::path Folder = CreateRandomWorkFolder();
    ~TScratch() { DeleteFolderTree(Folder); }
};

} // namespace

void TPackageCodec::PackFolder(const fs::path& folder, const fs::path& package) const {
    if (!fs::is_directory(folder))
        throw std::runtime_error("not a folder: " + folder.string());
    TScratch scratch;
    fs::copy(folder, scratch.Folder / "content", fs::copy_options::recursive);
    fs::path packed = scratch.Folder / "package.dat";
    // An empty result from PackWorkFolder counts as failure.
    if (TBuildDataFile().PackWorkFolder(scratch.Folder / "content", packed).empty())
        throw std::runtime_error("cannot pack " + folder.string());
    fs::create_directories(package.parent_path());
    CopyFileReplacing(packed, package);
}

void TPackageCodec::Unpack(const fs::path& package, const fs::path& folder) const {
    // Opening a broken package deletes it; work on a copy so the caller's file stays.
    TScratch scratch;
    CopyFileReplacing(package, scratch.Folder / "package.dat");
    // Only the exact answer "1" counts as success; anything else throws.
    if (TBuildDataFile().UnpackDataPackage(scratch.Folder / "package.dat", folder) != "1")
        throw std::runtime_error("cannot open the package " + package.string());
}

std::vector<std::string> TPackageCodec::ReadUploadHeader(std::string_view upload, std::size_t& payloadOffset) const {
    if (upload.size() < 4)
        throw std::runtime_error("upload package without header");
    std::uint32_t length = 0;
    // Little-endian: bytes 0..3 of "\x10\0\0\0" give a length of 16.
    for (int i = 3; i >= 0; --i)
        length = (length << 8) | static_cast<unsigned char>(upload[static_cast<std::size_t>(i)]);
    // A zero length, or one that runs past the upload, is refused. upload.size() - 4 cannot
    // underflow because the size was checked above.
    if (length == 0 || length > upload.size() - 4)
        throw std::runtime_error("upload package header length out of range");
    std::optional<std::string> text = DecipherStream(Base64Decode(upload.substr(4, length)), PackagePassword());
    if (!text)
        throw std::runtime_error("upload package header cannot be deciphered");
    // This is set only after deciphering succeeded, so a throw leaves the caller's offset
    // unchanged.
    payloadOffset = 4 + length;
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Lines are split on CRLF. For example "a\r\nb" gives {"a", "b"}, a trailing CRLF adds a final
    // empty line, and empty text gives one empty line.
    for (std::size_t at = text->find("\r\n"); at != std::string::npos; at = text->find("\r\n", start)) {
        lines.push_back(text->substr(start, at - start));
        start = at + 2;
    }
    lines.push_back(text->substr(start));
    return lines;
}

std::string TPackageCodec::MakeUploadPackage(const std::vector<std::string>& headerLines,
                                             std::string_view package) const {
    std::string text;
    for (std::size_t i = 0; i < headerLines.size(); ++i)
        text += (i ? "\r\n" : "") + headerLines[i];
    std::string header = Base64Encode(EncipherStream(text, PackagePassword()));
    std::string out;
    // The length written is that of the Base64 text, low byte first, so the payload starts at 4 +
    // header.size().
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((header.size() >> (8 * i)) & 0xFF);
    return out + header + std::string(package);
}

} // namespace vorax
