#include "base/text.h"
#include "ui/qt_text.h"

#include <gtest/gtest.h>

namespace vorax {
namespace {

struct TTextCase {
    const char* Utf8;
};

class QtTextTest : public ::testing::TestWithParam<TTextCase> {};

TEST_P(QtTextTest, GbkRoundTripsThroughQString) {
    const std::string gbk = Gbk(GetParam().Utf8);
    const QString shown = ToQString(gbk);
    EXPECT_EQ(shown, QString::fromUtf8(GetParam().Utf8));
    EXPECT_EQ(FromQString(shown), gbk);
}

INSTANTIATE_TEST_SUITE_P(Texts, QtTextTest,
                         ::testing::Values(TTextCase{""}, TTextCase{"plain ASCII 123"}, TTextCase{"项目年份不能为空！"},
                                           TTextCase{"混合 text，标点“引号”\r\n第二行"},
                                           // Beyond GBK: the codec's four-byte forms keep them.
                                           TTextCase{"€ 𠀀"}));

TEST(QtText, GbkBytesAreNotReadAsUtf8) {
    // "中" in GBK is D6 D0, which is not valid UTF-8; reading it as UTF-8 would give replacement characters.
    EXPECT_EQ(ToQString("\xD6\xD0"), QStringLiteral("中"));
    EXPECT_EQ(FromQString(QStringLiteral("中")), std::string("\xD6\xD0"));
}

} // namespace
} // namespace vorax
