/*
 * Draws random bytes from the kernel with getrandom and builds version-4 GUID text and uniform
 * integers from them.
 */
#include "guid.h"

#include <sys/random.h>

#include <cstdio>
#include <stdexcept>

namespace vorax {

namespace {

void RandomBytes(void* buffer, std::size_t size) {
    auto* p = static_cast<unsigned char*>(buffer);
    // A short read continues where it stopped; a negative return throws.
    while (size > 0) {
        ssize_t n = getrandom(p, size, 0);
        if (n < 0)
            throw std::runtime_error("no random source");
        p += n;
        size -= static_cast<std::size_t>(n);
    }
}

} // namespace

std::string NewGuidText() {
    unsigned char b[16];
    RandomBytes(b, sizeof b);
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40); // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80); // RFC 4122 variant
    // 38 characters plus the terminating NUL.
    char text[39];
    std::snprintf(text, sizeof text, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

std::int64_t RandomInRange(std::int64_t low, std::int64_t high) {
    // An empty or reversed range returns low.
    if (high <= low)
        return low;
    std::uint64_t span = static_cast<std::uint64_t>(high - low);
    // Rejection sampling keeps every value equally likely.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // Example: span 10 gives limit UINT64_MAX - 5; the 6 top values are drawn again, so r % 10
    // hits each residue equally often.
    std::uint64_t r;
    do {
        RandomBytes(&r, sizeof r);
    } while (r >= limit);
    return low + static_cast<std::int64_t>(r % span);
}

} // namespace vorax
