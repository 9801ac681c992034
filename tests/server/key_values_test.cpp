/*
 * Tests TKeyValues, which splits an answer into lines and looks up the text after '=' by key, in
 * any case.
 */
#include "server/key_values.h"

#include "base/files.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace vorax {
namespace {

TEST(KeyValuesTest, ValueByNameIgnoringCase) {
    TKeyValues values;
    values.Load("xmxml_md5=abc\r\nother=1");
    EXPECT_EQ(values.Value("XMXML_MD5"), "abc");
    EXPECT_EQ(values.Value("other"), "1");
    EXPECT_EQ(values.Value("missing"), "");
}

TEST(KeyValuesTest, LinesSplitAtEveryLineBreakAndValuesKeepLaterEquals) {
    TKeyValues values;
    values.Load("a=1\rb=x=y\nnoequals\r\n=empty\r\na=2\n");
    // "\r\n" counts as one break and the final "\n" adds no empty line, which gives 5 lines.
    EXPECT_EQ(values.Lines().size(), 5u);
    EXPECT_EQ(values.Value("a"), "1"); // the first line wins
    // The value is everything after the first '='.
    EXPECT_EQ(values.Value("b"), "x=y");
    EXPECT_EQ(values.Value("noequals"), "");
    // A line without '=' has an empty value, and a line starting with '=' has the empty key.
    EXPECT_EQ(values.Value(""), "empty");
}

TEST(KeyValuesTest, ReadsTheSampleDigestAnswer) {
    TKeyValues values;
    values.Load(ReadFileBytes(test::SharedSamples() / "award3/server/getxmxmlmd5.action.txt"));
    EXPECT_EQ(values.Value("xmxml_md5"), "D04EDB4CBA112F2AEF198E1CC9A18670");
}

} // namespace
} // namespace vorax
