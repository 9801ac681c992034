/*
 * Checks the GBK/UTF-8 conversions and byte-level string helpers of base/text.h. Each test pins
 * exact output bytes, so any change to the encoding, trimming, splitting or escaping rules fails
 * an equality. Conversions are checked both as round trips and against fixed GBK bytes. Malformed
 * input is expected to come out as '?' rather than throw.
 */
#include "base/text.h"

#include <gtest/gtest.h>

namespace vorax {
namespace {

TEST(TextTest, GbkRoundTripIncludingCharactersOutsideGb2312AndGbk) {
    // 镕 is in GBK but not GB2312; 𠀀 (U+20000) is outside GBK and needs GB18030's four bytes.
    for (std::string utf8 : {"加载文件出错！", "朱镕基", "abc 123", "𠀀 and 镕", ""}) {
        std::string gbk = Gbk(utf8);
        EXPECT_EQ(Utf8(gbk), utf8);
    }
    // Fixed byte pairs pin the GBK mapping itself; a round trip alone would pass for any
    // reversible encoding.
    EXPECT_EQ(Gbk("镕"), "\xE9\x46");
    EXPECT_EQ(Gbk("中"), "\xD6\xD0");
    // Only the length is checked for the four-byte form.
    EXPECT_EQ(Gbk("𠀀").size(), 4u);
}

TEST(TextTest, MalformedInputBecomesQuestionMarksInsteadOfFailing) {
    EXPECT_EQ(Utf8("a\xD6"), "a?");     // truncated double-byte character
    EXPECT_EQ(Gbk("a\xE4\xB8"), "a??"); // truncated UTF-8 sequence
    // An invalid lead byte costs one '?', and the ASCII byte after it is still read as itself.
    EXPECT_EQ(Gbk("\xFF"
                  "b"),
              "?b");
    EXPECT_FALSE(IsValidUtf8("a\xE4\xB8"));
    // An overlong two-byte form of NUL is refused even though its bytes are complete.
    EXPECT_FALSE(IsValidUtf8("\xC0\x80"));
    EXPECT_TRUE(IsValidUtf8("中文"));
}

struct TCutCase {
    std::string Utf8Text;
    std::size_t Max;
    std::string Expected;
};

class CutGbkTest : public testing::TestWithParam<TCutCase> {};

TEST_P(CutGbkTest, NeverSplitsACharacter) {
    const auto& c = GetParam();
    // Text is converted to GBK, cut to at most Max bytes and converted back, so Expected shows
    // which whole characters survived.
    EXPECT_EQ(Utf8(CutGbk(Gbk(c.Utf8Text), c.Max)), c.Expected);
}

// Each of 中, 文 and 字 takes two GBK bytes. With Max 5 the cut falls inside 字, so only the four
// bytes of 中文 stay. In "a中b" a limit of 2 ends inside 中 and leaves "a". The four-byte 𠀀 is dropped
// whole at 3.
INSTANTIATE_TEST_SUITE_P(Cases, CutGbkTest,
                         testing::Values(TCutCase{"中文字", 6, "中文字"}, TCutCase{"中文字", 5, "中文"},
                                         TCutCase{"中文字", 4, "中文"}, TCutCase{"a中b", 2, "a"},
                                         TCutCase{"a中b", 3, "a中"}, TCutCase{"𠀀x", 3, ""}, TCutCase{"𠀀x", 4, "𠀀"},
                                         TCutCase{"abc", 0, ""}));

TEST(TextTest, CaseFoldingTouchesAsciiLettersOnly) {
    // The trail byte of 镕 is 'F' (0x46): folding it would corrupt the character.
    std::string name = Gbk("T_镕");
    EXPECT_EQ(LowerAscii(name), Gbk("t_镕"));
    EXPECT_TRUE(SameText("Data.XML", "data.xml"));
    // These bytes differ from GBK 镕 only in the ASCII case of the trail byte, so a byte-wise
    // case-folding comparison would wrongly call them equal.
    EXPECT_FALSE(SameText(Gbk("镕"), "\xE9\x66"));
    EXPECT_EQ(UpperAscii("RecId"), "RECID");
}

TEST(TextTest, TrimRemovesControlBytesAndBlanksAtBothEnds) {
    // The trailing \x01 is stripped like a blank, while the inner space stays.
    EXPECT_EQ(Trim(" \t\r\n x y \x01"), "x y");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a "), "  a");
    // Bytes above 0x7F are text, not blanks.
    EXPECT_EQ(Trim(Gbk(" 中 ")), Gbk("中"));
}

TEST(TextTest, SplitsAtEveryLineBreakFormAndJoinsWithCrLf) {
    using V = std::vector<std::string>;
    EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (V{"a", "b", "c", "d"}));
    // A break at the very end closes the last line without adding an empty one, but two breaks in
    // a row keep the empty line between them.
    EXPECT_EQ(SplitLines("a\n\nb\n"), (V{"a", "", "b"}));
    EXPECT_EQ(SplitLines(""), V{});
    // CR LF counts as one break, so it yields a single empty line.
    EXPECT_EQ(SplitLines("\r\n"), V{""});
    // Every line, the last included, is followed by CR LF.
    EXPECT_EQ(JoinLinesCrLf({"a", "b"}), "a\r\nb\r\n");
}

TEST(TextTest, PercentEncodeKeepsOnlyTheListedBytes) {
    EXPECT_EQ(PercentEncode("a b1"), "a%20b%31");
    EXPECT_EQ(PercentEncode("*-.@AZ_az"), "*-.@AZ_az");
    // Unlike UrlEncode, PercentEncode escapes '/' and '~' and also digits, as the "1" → %31 above
    // shows; high bytes come out as uppercase hex.
    EXPECT_EQ(PercentEncode("/~"
                            "\xD6"),
              "%2F%7E%D6");
}

TEST(TextTest, UrlEncodeKeepsUnreservedAndAskedBytes) {
    struct TCase {
        std::string_view In;
        std::string_view Keep;
        std::string_view Out;
    };
    // Keep adds bytes to the unreserved set, as '/' does in the third case. Here '*' and '@' are
    // escaped although PercentEncode keeps them, and an embedded NUL becomes %00.
    const TCase cases[] = {
        {"AZaz09-._~", "", "AZaz09-._~"},         {"a b/c?d=e&f+g%*@", "", "a%20b%2Fc%3Fd%3De%26f%2Bg%25%2A%40"},
        {"lib/a b.so", "/", "lib/a%20b.so"},      {"\xE8\xAF\xB4\x7F\x01", "", "%E8%AF%B4%7F%01"},
        {std::string_view("\0x", 2), "", "%00x"}, {"", "/", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UrlEncode(c.In, c.Keep), c.Out) << c.In;
}

TEST(TextTest, ReplaceAllHandlesOverlapsAndGrowth) {
    // The inserted text is not searched again, so each of the three 'a' becomes "aa" once, giving
    // six.
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(ReplaceAll("x{#13#10}y", "{#13#10}", "\n"), "x\ny");
    // An empty pattern leaves the input unchanged.
    EXPECT_EQ(ReplaceAll("abc", "", "z"), "abc");
}

} // namespace
} // namespace vorax
