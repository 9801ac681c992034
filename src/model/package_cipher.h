#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorax {

// The password every package is enciphered with: VORAX_PACKAGE_PASSWORD when set, else the
// value the platform's server shares. Its first eight bytes are the DES key.
std::string PackagePassword();

// Enciphers `plain` as one stream: every full 8-byte block as it is, then one block of the 0-7
// remaining bytes, zero-filled, with their count in its last byte. Output: (size div 8 + 1) * 8 bytes.
std::string EncipherStream(std::string_view plain, std::string_view password);
// Reverses EncipherStream; nothing when `cipher` is not whole blocks or its count byte is impossible.
std::optional<std::string> DecipherStream(std::string_view cipher, std::string_view password);

} // namespace vorax
