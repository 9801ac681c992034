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
    bytes[12345] = '\0';
    WriteFileAtomic(tmp / "f.bin", bytes);
    EXPECT_EQ(FileMd5Hex(tmp / "f.bin"), Md5Hex(bytes));
    EXPECT_THROW(FileMd5Hex(tmp / "missing"), TFileError);
}

TEST(CryptoTest, Base64MatchesRfc4648Section10) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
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
    EXPECT_EQ(first, 76u);
    EXPECT_EQ(mime.substr(first + 2, 76).size(), 76u);
    EXPECT_EQ(mime.find("\r\n", mime.size() - 2), std::string::npos);
    EXPECT_EQ(Base64Decode(mime), data);
    EXPECT_THROW(Base64Decode("Zm9v!"), std::invalid_argument);
}

TEST(CryptoTest, DesMatchesTheClassicNbsExampleAndRoundTrips) {
    TDesEcb des({0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF});
    std::string cipher = des.Encrypt("Now is t");
    EXPECT_EQ(cipher, std::string("\x3F\xA4\x0E\x8A\x98\x4D\x48\x15", 8));
    std::string text = "Now is the time for all ";
    EXPECT_EQ(des.Decrypt(des.Encrypt(text)), text);
    EXPECT_THROW(des.Encrypt("seven!!"), std::invalid_argument);
}

} // namespace
} // namespace vorax
