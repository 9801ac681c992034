#include "package_codec.h"

#include "base/crypto.h"
#include "base/files.h"
#include "base/text.h"
#include "base/zip_archive.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>

namespace vorax {

namespace {

constexpr std::size_t kPlainHead = 10240;
constexpr std::size_t kCipherHead = 10248;

TDesEcb Cipher(const std::string& password) {
    std::array<std::uint8_t, 8> key{};
    for (std::size_t i = 0; i < key.size() && i < password.size(); ++i)
        key[i] = static_cast<std::uint8_t>(password[i]);
    return TDesEcb(key);
}

// Full blocks as they are, then one block of the 0-7 remaining bytes, zero-filled, with the
// count in its last byte.
std::string EncipherStream(const TDesEcb& des, std::string_view plain) {
    std::size_t whole = plain.size() / 8 * 8;
    std::string blocks(plain.substr(0, whole));
    std::string last(8, '\0');
    std::size_t rest = plain.size() - whole;
    last.replace(0, rest, plain.substr(whole));
    last[7] = static_cast<char>(rest);
    return des.Encrypt(blocks + last);
}

std::string DecipherStream(const TDesEcb& des, std::string_view cipher) {
    if (cipher.empty() || cipher.size() % 8 != 0)
        throw std::runtime_error("enciphered stream of a wrong length");
    std::string plain = des.Decrypt(cipher);
    auto rest = static_cast<unsigned char>(plain.back());
    if (rest > 7)
        throw std::runtime_error("enciphered stream with a wrong padding");
    plain.resize(plain.size() - 8 + rest);
    return plain;
}

} // namespace

void TPackageCodec::PackFolder(const fs::path& folder, const fs::path& package) const {
    fs::path archive = package.parent_path() / ("." + package.filename().string() + ".zip");
    ZipFolderTree(folder, archive);
    std::string zip = ReadFileBytes(archive);
    std::error_code ec;
    fs::remove(archive, ec);
    // A short archive is enciphered whole; reading back up to 10248 bytes still finds all of it.
    std::size_t head = std::min(zip.size(), kPlainHead);
    TDesEcb des = Cipher(FPassword);
    WriteFileAtomic(package, EncipherStream(des, std::string_view(zip).substr(0, head)) + zip.substr(head));
}

void TPackageCodec::Unpack(const fs::path& package, const fs::path& folder) const {
    std::string bytes = ReadFileBytes(package);
    TDesEcb des = Cipher(FPassword);
    std::string zip = DecipherStream(des, std::string_view(bytes).substr(0, kCipherHead));
    if (bytes.size() > kCipherHead)
        zip += bytes.substr(kCipherHead);
    fs::create_directories(folder);
    fs::path archive = folder / "~E1001.tmp";
    WriteFileAtomic(archive, zip);
    try {
        UnzipTree(archive, folder);
    } catch (...) {
        std::error_code ec;
        fs::remove(archive, ec);
        throw;
    }
    std::error_code ec;
    fs::remove(archive, ec);
}

std::vector<std::string> TPackageCodec::ReadUploadHeader(std::string_view upload, std::size_t& payloadOffset) const {
    if (upload.size() < 4)
        throw std::runtime_error("upload package without header");
    std::uint32_t length = 0;
    for (int i = 3; i >= 0; --i)
        length = (length << 8) | static_cast<unsigned char>(upload[static_cast<std::size_t>(i)]);
    if (length == 0 || length > upload.size() - 4)
        throw std::runtime_error("upload package header length out of range");
    std::string cipher = Base64Decode(upload.substr(4, length));
    std::string text = DecipherStream(Cipher(FPassword), cipher);
    payloadOffset = 4 + length;
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, at - start));
        start = at + 2;
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::string TPackageCodec::MakeUploadPackage(const std::vector<std::string>& headerLines,
                                             std::string_view package) const {
    std::string text;
    for (std::size_t i = 0; i < headerLines.size(); ++i)
        text += (i ? "\r\n" : "") + headerLines[i];
    std::string header = Base64Encode(EncipherStream(Cipher(FPassword), text));
    std::string out;
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((header.size() >> (8 * i)) & 0xFF);
    return out + header + std::string(package);
}

} // namespace vorax
