#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct md5_ctx;

namespace vorax {

// MD5 over bytes that arrive in pieces, e.g. while a file is copied.
class TMd5 {
public:
    TMd5();
    ~TMd5();
    TMd5(const TMd5&) = delete;
    TMd5& operator=(const TMd5&) = delete;

    void Update(std::string_view bytes);
    // 32 upper-case hexadecimal digits; the digest starts over afterwards.
    std::string HexDigest();

private:
    std::unique_ptr<md5_ctx> FContext;
};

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
