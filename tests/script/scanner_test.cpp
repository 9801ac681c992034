// The scanner on GBK text: double-byte characters stay whole in comments and strings.
#include "script/scanner.h"

#include <gtest/gtest.h>

namespace vorax {
namespace {

// x is at column 7: '{' is 1, the space 2, the two-byte character 3, then the space 4, '}' 5, the
// space 6.
TEST(ScannerTest, GbkTrailByteLikeABraceDoesNotEndAComment) {
    // 0x81 0x7D is one GBK character whose second byte is '}'.
    std::string source = "{ \x81\x7D } x := '\x81\x7D'#13#$0A'''';";
    auto tokens = TScanner(source).Scan();
    // The five tokens are x, :=, the string, the semicolon and one more token after them.
    ASSERT_EQ(tokens.size(), 5u);
    EXPECT_EQ(tokens[0].Kind, TTok::Identifier);
    EXPECT_EQ(tokens[0].Pos.Column, 7); // the character counts one column
    EXPECT_EQ(tokens[2].Kind, TTok::String);
    // The string's parts join: the quoted GBK character, #13, #$0A, and '''' (one quote).
    EXPECT_EQ(tokens[2].Text, "\x81\x7D\r\n'");
    EXPECT_EQ(tokens[3].Kind, TTok::Semicolon);
}

TEST(ScannerTest, NumbersAndRanges) {
    // "1..10" must scan as integer, DotDot, integer, not as a float "1.". The eight tokens are
    // those three, the hex, two floats, the big literal and one more token after them.
    auto tokens = TScanner("1..10 $1F 2.5e3 1e-2 99999999999999999999").Scan();
    ASSERT_EQ(tokens.size(), 8u);
    EXPECT_EQ(tokens[0].IntValue, 1);
    EXPECT_EQ(tokens[1].Kind, TTok::DotDot);
    EXPECT_EQ(tokens[3].IntValue, 31);
    EXPECT_DOUBLE_EQ(tokens[4].FloatValue, 2500);
    EXPECT_DOUBLE_EQ(tokens[5].FloatValue, 0.01);
    EXPECT_EQ(tokens[6].Kind, TTok::Float) << "too large for Int64";
}

TEST(ScannerTest, LineEndingsCountLines) {
    // CRLF, a bare CR and a bare LF each end one line; CRLF counts as one. The four identifiers
    // and one more token make five.
    auto tokens = TScanner("a\r\nb\rc\nd").Scan();
    ASSERT_EQ(tokens.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tokens[static_cast<std::size_t>(i)].Pos.Line, i + 1);
        EXPECT_EQ(tokens[static_cast<std::size_t>(i)].Pos.Column, 1);
    }
}

TEST(ScannerTest, MalformedInputReportsWhere) {
    struct TCase {
        const char* Source;
        int Line, Column;
    } cases[] = {{"x { open", 1, 3}, {"\n (* open", 2, 2}, {"'abc\n'", 1, 1},
                 {"#", 1, 1},        {"#300", 1, 1},       {"a\n  ?", 2, 3}};
    for (const auto& c : cases) {
        try {
            TScanner(c.Source).Scan();
            ADD_FAILURE() << c.Source;
        } catch (const TCompileError& e) {
            EXPECT_EQ(e.Pos.Line, c.Line) << c.Source;
            EXPECT_EQ(e.Pos.Column, c.Column) << c.Source;
        }
    }
}

} // namespace
} // namespace vorax
