/*
 * Wraps DES in ECB mode with an eight-byte key taken from the password. It frames a stream so that
 * its exact length survives whole-block encryption.
 */
#include "model/package_cipher.h"

#include "base/crypto.h"

#include <cstdlib>

namespace vorax {

namespace {

constexpr std::size_t kBlock = 8;

// Password bytes fill the key in order; bytes after the eighth are ignored.
TDesEcb MakeCipher(std::string_view password) {
    std::array<std::uint8_t, 8> key{};
    for (std::size_t i = 0; i < key.size() && i < password.size(); ++i)
        key[i] = static_cast<std::uint8_t>(password[i]);
    return TDesEcb(key);
}

} // namespace

std::string PackagePassword() {
    if (const char* value = std::getenv("VORAX_PACKAGE_PASSWORD"); value != nullptr && *value != '\0')
        return value;
    return "vakum407";
}

std::string EncipherStream(std::string_view plain, std::string_view password) {
    // Example: 21 bytes give whole = 16. The last block holds bytes 16 to 20, then two zero bytes,
    // then the count 5, for 24 bytes of output. An input of exactly 16 still gets a trailing block
    // with count 0.
    std::size_t whole = plain.size() / kBlock * kBlock;
    std::string blocks(plain.substr(0, whole));
    std::string last(kBlock, '\0');
    plain.substr(whole).copy(last.data(), kBlock - 1);
    last[kBlock - 1] = static_cast<char>(plain.size() - whole);
    blocks += last;
    return MakeCipher(password).Encrypt(blocks);
}

std::optional<std::string> DecipherStream(std::string_view cipher, std::string_view password) {
    if (cipher.empty() || cipher.size() % kBlock != 0)
        return std::nullopt;
    std::string plain = MakeCipher(password).Decrypt(cipher);
    // The count byte must be 0 to 7. The resize keeps only that many bytes of the last block: 24 -
    // 8 + 5 = 21.
    auto count = static_cast<unsigned char>(plain.back());
    if (count >= kBlock)
        return std::nullopt;
    plain.resize(plain.size() - kBlock + count);
    return plain;
}

} // namespace vorax
