#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vorax {

// MD5 as 32 upper-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);
// Throws TFileError when the file cannot be read.
std::string FileMd5Hex(const std::filesystem::path& file);

std::string Base64Encode(std::string_view bytes);
// MIME layout: lines of 76 characters separated by CR LF.
std::string Base64EncodeMime(std::string_view bytes);
// Ignores CR, LF and blanks; throws std::invalid_argument on other non-alphabet input.
std::string Base64Decode(std::string_view text);

// DES (FIPS 46-3) in ECB mode on 8-byte blocks.
class TDesEcb {
public:
    explicit TDesEcb(const std::array<std::uint8_t, 8>& key);
    ~TDesEcb();
    TDesEcb(const TDesEcb&) = delete;
    TDesEcb& operator=(const TDesEcb&) = delete;

    // `bytes` must be a multiple of 8 long; throws std::invalid_argument otherwise.
    std::string Encrypt(std::string_view bytes) const;
    std::string Decrypt(std::string_view bytes) const;

private:
    struct TState;
    TState* FState;
};

} // namespace vorax
