/*
 * Thin wrappers over nettle for MD5, Base64 and DES in ECB mode. TMd5 holds its nettle context on
 * the heap, so the header needs only a forward declaration; Md5Hex feeds it once and FileMd5Hex
 * feeds it in 64 KiB blocks. TDesEcb keeps its expanded key in a private state struct for the
 * object's life.
 */
#include "crypto.h"

#include "files.h"

#include <nettle/base64.h>
#include <nettle/des.h>
#include <nettle/md5.h>

#include <fstream>
#include <stdexcept>
#include <vector>

namespace vorax {

namespace {

// nettle takes unsigned byte pointers; this views the same chars without copying them.
const std::uint8_t* Bytes(std::string_view s) {
    return reinterpret_cast<const std::uint8_t*>(s.data());
}

} // namespace

TMd5::TMd5() : FContext(std::make_unique<md5_ctx>()) {
    md5_init(FContext.get());
}

TMd5::~TMd5() = default;

void TMd5::Update(std::string_view bytes) {
    md5_update(FContext.get(), bytes.size(), Bytes(bytes));
}

std::string TMd5::HexDigest() {
    std::uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(FContext.get(), sizeof digest, digest);
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    // Each byte becomes two digits, high nibble first: 0xA7 gives "A7", so the 16 digest bytes
    // give 32 characters.
    for (std::uint8_t b : digest) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

std::string Md5Hex(std::string_view bytes) {
    TMd5 md5;
    md5.Update(bytes);
    return md5.HexDigest();
}

std::string FileMd5Hex(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw TFileError("cannot open " + file.string());
    TMd5 md5;
    std::vector<char> buffer(1 << 16);
    // The last read may fill only part of the buffer, and gcount gives that length; an empty file
    // hashes zero bytes. End of file ends the loop, and bad() then tells a read error from a plain
    // end.
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        md5.Update(std::string_view(buffer.data(), static_cast<std::size_t>(in.gcount())));
    }
    if (in.bad())
        throw TFileError("cannot read " + file.string());
    return md5.HexDigest();
}

std::string Base64Encode(std::string_view bytes) {
    // The raw encoder pads to whole groups of four: 5 bytes give 8 characters.
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(), Bytes(bytes));
    return out;
}

std::string Base64EncodeMime(std::string_view bytes) {
    std::string plain = Base64Encode(bytes);
    std::string out;
    // append clamps at the end, so 100 characters give a line of 76, CR LF, then a line of 24,
    // with no break after the last line.
    for (std::size_t i = 0; i < plain.size(); i += 76) {
        if (i > 0)
            out += "\r\n";
        out.append(plain, i, 76);
    }
    return out;
}

std::string Base64Decode(std::string_view text) {
    std::string compact;
    for (char c : text)
        if (c != '\r' && c != '\n' && c != ' ' && c != '\t')
            compact += c;
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    // The decode length is an upper bound; length goes in as the buffer size and comes back as the
    // bytes written, which the resize keeps.
    std::string out(BASE64_DECODE_LENGTH(compact.size()), '\0');
    std::size_t length = out.size();
    if (!base64_decode_update(&ctx, &length, reinterpret_cast<std::uint8_t*>(out.data()), compact.size(),
                              compact.data()) ||
        !base64_decode_final(&ctx))
        throw std::invalid_argument("invalid Base64 text");
    out.resize(length);
    return out;
}

struct TDesEcb::TState {
    des_ctx Ctx;
};

TDesEcb::TDesEcb(const std::array<std::uint8_t, 8>& key) : FState(new TState) {
    // A weak key still enciphers; the package format fixes the key, so it is not ours to refuse.
    des_set_key(&FState->Ctx, key.data());
}

TDesEcb::~TDesEcb() {
    delete FState;
}

// Each 8-byte block is enciphered on its own, so equal input blocks give equal output blocks;
// empty input gives an empty result.
std::string TDesEcb::Encrypt(std::string_view bytes) const {
    if (bytes.size() % DES_BLOCK_SIZE != 0)
        throw std::invalid_argument("DES input is not a multiple of 8 bytes");
    std::string out(bytes.size(), '\0');
    des_encrypt(&FState->Ctx, bytes.size(), reinterpret_cast<std::uint8_t*>(out.data()), Bytes(bytes));
    return out;
}

std::string TDesEcb::Decrypt(std::string_view bytes) const {
    if (bytes.size() % DES_BLOCK_SIZE != 0)
        throw std::invalid_argument("DES input is not a multiple of 8 bytes");
    std::string out(bytes.size(), '\0');
    des_decrypt(&FState->Ctx, bytes.size(), reinterpret_cast<std::uint8_t*>(out.data()), Bytes(bytes));
    return out;
}

} // namespace vorax
