/*
 * Computes DataDigest by splitting lines, rejoining with CR LF, converting to GBK, then Md5Hex.
 */
#include "model/data_digest.h"

#include "base/crypto.h"
#include "base/text.h"

namespace vorax {

std::string DataDigest(std::string_view utf8Text) {
    return Md5Hex(Gbk(JoinLinesCrLf(SplitLines(utf8Text))));
}

} // namespace vorax
