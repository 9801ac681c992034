/*
 * Tests the encoding of posted form fields and the XML body that is posted in them.
 */
#include "server/form_encoding.h"

#include "base/text.h"

#include <gtest/gtest.h>

namespace vorax {
namespace {

TEST(FormEncodingTest, ValueEncodingKeepsOnlyLettersAndDigits) {
    // Only ASCII letters and digits stay as they are. A space becomes '+', and every other byte,
    // including "-._~", becomes '%' and two upper-case hex digits.
    EXPECT_EQ(FormEncodeValue("aZ09 *-._~&=+%"), "aZ09+%2A%2D%2E%5F%7E%26%3D%2B%25");
    EXPECT_EQ(FormEncodeValue("\r\n\xe4\xb8\xad"), "%0D%0A%E4%B8%AD");
    // The NUL must be given with an explicit length, since a plain string literal would end before
    // it.
    EXPECT_EQ(FormEncodeValue(std::string("\0", 1)), "%00");
}

TEST(FormEncodingTest, TrailingAmpersandOnlyWithTwoOrMoreFields) {
    EXPECT_EQ(FormBody({}), "");
    EXPECT_EQ(FormBody({{"xmguid", "{A}"}}), "xmguid=%7BA%7D");
    // One field gets no trailing '&', while two or more each end with one.
    EXPECT_EQ(FormBody({{"xmguid", "G"}, {"xmpass", "7Q 3"}}), "xmguid=G&xmpass=7Q+3&");
    // An empty value still keeps its '='.
    EXPECT_EQ(FormBody({{"a", ""}, {"b", "1"}, {"c", "x"}}), "a=&b=1&c=x&");
}

TEST(FormEncodingTest, XmlBodyDropsTheDeclarationAndConvertsToUtf8) {
    const std::string file = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<Data a=\"" + Gbk("李镕") + "\"/>\r\n";
    // The declaration is removed but the line break after it stays, and the GBK text is turned
    // into UTF-8.
    EXPECT_EQ(XmlBody(file), "\r\n<Data a=\"李镕\"/>\r\n");
    // Text without a declaration is still converted.
    EXPECT_EQ(XmlBody(Gbk("没有标记")), "没有标记");
    EXPECT_EQ(XmlBody(""), "");
}

} // namespace
} // namespace vorax
