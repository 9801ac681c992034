/*
 * Checks the crypto and file helpers against known values. MD5 is tested on whole strings, on
 * files, in pieces, and while copying a file. Base64 is tested in plain and MIME layout, and DES
 * ECB on a single known block and on a round trip.
 */
#include "base/atomic_file_writer.h"
#include "base/crypto.h"
#include "base/files.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace vorax {
namespace {

TEST(CryptoTest, Md5MatchesTheRfc1321TestSuite) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& [input, digest] : cases)
        EXPECT_EQ(Md5Hex(input), digest) << input;
}

TEST(CryptoTest, FileMd5EqualsMd5OfItsBytesAndFailsOnMissingFile) {
    test::TTempFolder tmp;
    std::string bytes(200000, 'x');
    // A NUL byte inside the data checks that file hashing does not stop at zero bytes.
    bytes[12345] = '\0';
    WriteFileAtomic(tmp / "f.bin", bytes);
    EXPECT_EQ(FileMd5Hex(tmp / "f.bin"), Md5Hex(bytes));
    // A missing file must throw TFileError rather than return a digest.
    EXPECT_THROW(FileMd5Hex(tmp / "missing"), TFileError);
}

// Pieces of any length, across MD5's 64-byte blocks and the copy's read blocks, digest as the whole.
TEST(CryptoTest, DigestInPiecesAndWhileCopyingEqualsDigestOfTheWhole) {
    // The extra 777 bytes keep the size off a multiple of common block sizes, and the formula
    // varies the bytes.
    std::string bytes(2 * 1024 * 1024 + 777, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 131) ^ (i >> 9));
    // The sizes 63, 64 and 65 sit on and around MD5's 64-byte block, and 1 and 4097 test very
    // small and uneven pieces.
    for (const std::size_t piece : {1UL, 63UL, 64UL, 65UL, 4097UL}) {
        TMd5 md5;
        for (std::size_t at = 0; at < 300000; at += piece)
            md5.Update(std::string_view(bytes).substr(at, std::min(piece, 300000 - at)));
        EXPECT_EQ(md5.HexDigest(), Md5Hex(bytes.substr(0, 300000))) << piece;
    }

    test::TTempFolder tmp;
    WriteFileAtomic(tmp / "picked.pdf", bytes);
    TMd5 seen;
    TAtomicFileWriter copy(tmp / "copy.pdf");
    // Copying from offset 10 must report bytes.size() - 10 bytes copied and pass every block to
    // the callback.
    EXPECT_EQ(copy.CopyFrom(tmp / "picked.pdf", 10, [&seen](std::string_view block) { seen.Update(block); }),
              static_cast<long long>(bytes.size() - 10));
    copy.Commit(false);
    // Digesting the blocks as they pass must match the digest of the whole tail of the file.
    EXPECT_EQ(seen.HexDigest(), Md5Hex(bytes.substr(10)));
    EXPECT_EQ(ReadFileBytes(tmp / "copy.pdf"), bytes.substr(10));
}

TEST(CryptoTest, Base64MatchesRfc4648Section10) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64Encode(plain), encoded);
        EXPECT_EQ(Base64Decode(encoded), plain);
    }
}

TEST(CryptoTest, MimeLayoutBreaksLinesAt76AndDecodingIgnoresTheBreaks) {
    std::string data(200, '\xAB');
    std::string mime = Base64EncodeMime(data);
    auto first = mime.find("\r\n");
    // The first line break comes after exactly 76 characters, and the next full line is also 76.
    EXPECT_EQ(first, 76u);
    EXPECT_EQ(mime.substr(first + 2, 76).size(), 76u);
    // Searching for a break in the last two characters finds none, so the output does not end with
    // a line break.
    EXPECT_EQ(mime.find("\r\n", mime.size() - 2), std::string::npos);
    EXPECT_EQ(Base64Decode(mime), data);
    // A character outside the Base64 alphabet makes decoding throw std::invalid_argument.
    EXPECT_THROW(Base64Decode("Zm9v!"), std::invalid_argument);
}

TEST(CryptoTest, DesMatchesTheClassicNbsExampleAndRoundTrips) {
    TDesEcb des({0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF});
    std::string cipher = des.Encrypt("Now is t");
    EXPECT_EQ(cipher, std::string("\x3F\xA4\x0E\x8A\x98\x4D\x48\x15", 8));
    std::string text = "Now is the time for all ";
    EXPECT_EQ(des.Decrypt(des.Encrypt(text)), text);
    // A 7-byte input is not a whole 8-byte block, so encryption throws.
    EXPECT_THROW(des.Encrypt("seven!!"), std::invalid_argument);
}

} // namespace
} // namespace vorax
