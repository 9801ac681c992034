// The value checks of the column rules, as tables of cases.
#include "forms/column_checks.h"

#include <gtest/gtest.h>

#include "base/text.h"

namespace vorax {
namespace {

struct TIdCase {
    const char* Number;
    const char* Expected; // UTF-8; "" passes
};

class IdNumberTest : public ::testing::TestWithParam<TIdCase> {};

// Compares the UTF-8 message of the first failing step, or "" when the number passes.
TEST_P(IdNumberTest, GivesTheFirstFailingStep) {
    EXPECT_EQ(Utf8(IdNumberCheck(GetParam().Number)), GetParam().Expected);
}

// Changing only the check character from 5 to 6 fails at the last step. 1999 is not a leap year,
// so day 29 of February is refused. Month 13, 31 April and a year starting with 17 each name the
// offending value, and a letter in the date or check position gives the general message.
INSTANTIATE_TEST_SUITE_P(Cases, IdNumberTest,
                         ::testing::Values(
                             // 2000 is a leap year: 29 February passes with the right check character.
                             TIdCase{"110105200002291235", ""},
                             TIdCase{"110105200002291236", "身份证号码无效:校验位(第18位)错:(110105200002291236)"},
                             TIdCase{"110105199902291235", "身份证号码无效:日期无效,不能为零或超出当月最大值(29)"},
                             // A lower-case x is the check character X.
                             TIdCase{"33010219840229068x", ""}, TIdCase{"33010219840229068X", ""},
                             TIdCase{"110105198813011233", "身份证号码无效:月份必须在01-12之间(13)"},
                             TIdCase{"110105198804311234", "身份证号码无效:日期无效,不能为零或超出当月最大值(31)"},
                             TIdCase{"110105178801011238", "身份证号码无效:18位证号的年份前两位必须在18-20之间(17)"},
                             TIdCase{"1101052000022912A5", "身份证号码无效，请检查!"},
                             TIdCase{"1101051A0002291235", "身份证号码无效，请检查!"}));

struct TTypedCase {
    const char* DataType;
    const char* Value;
    const char* Expected;
};

class TypedValueTest : public ::testing::TestWithParam<TTypedCase> {};

// Type names are given in both Chinese and English and converted by Gbk before the check.
TEST_P(TypedValueTest, RefusesBadlyTypedValues) {
    EXPECT_EQ(Utf8(TypedValueCheck(Gbk(GetParam().DataType), GetParam().Value)), GetParam().Expected);
}

const char* const kDateFormat = "日期格式填写不正确，如2008-01-01";
const char* const kDateRange = "日期超过允许范围，日期在1899到2100年之间";
const char* const kInteger = "整型格式填写不正确，请填写正确的数字，如：1234";
const char* const kFloat = "浮点型格式填写不正确，请填写正确的数字，如：12.34";

// Dates must fall between 1899 and 2100 and use "-" or "/" separators. 2147483648 is 2^31, one
// past the largest 32-bit int, so it is refused as an integer, as is 12.5. A decimal comma fails
// the float check, and text types accept anything.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedValueTest,
    ::testing::Values(TTypedCase{"日期型", "2008-01-01", ""}, TTypedCase{"日期型", "2008-1-1", ""},
                      TTypedCase{"日期型", "2008/01/01", ""}, TTypedCase{"DATETIME", "2008-01-01 12:30:00", ""},
                      TTypedCase{"DATE", "", ""}, TTypedCase{"日期型", "1898-12-31", kDateRange},
                      TTypedCase{"DATE", "2101-01-01", kDateRange}, TTypedCase{"日期型", "2008-02-30", kDateFormat},
                      TTypedCase{"DATE", "2008.01.01", kDateFormat},
                      // "Date" only limits the length; it is not checked while typing.
                      TTypedCase{"Date", "not a date", ""}, TTypedCase{"整型", "1234", ""},
                      TTypedCase{"INTEGER", "2147483648", kInteger}, TTypedCase{"整型", "12.5", kInteger},
                      TTypedCase{"浮点型", "12.34", ""}, TTypedCase{"FLOAT", "-0.5", ""},
                      TTypedCase{"浮点型", "12,34", kFloat}, TTypedCase{"文本", "anything", ""}));

struct TTelephoneCase {
    const char* Value;
    bool Valid;
};

class TelephoneTest : public ::testing::TestWithParam<TTelephoneCase> {};

// Digits with parentheses, "-", "+" and "." pass; a space or non-ASCII text fails.
TEST_P(TelephoneTest, AcceptsDigitsWithSeparatorsOnly) {
    EXPECT_EQ(TelephoneValid(Gbk(GetParam().Value)), GetParam().Valid);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TelephoneTest,
    ::testing::Values(TTelephoneCase{"(0571)8800-1234", true}, TTelephoneCase{"(0571)8800-1234.5", true},
                      TTelephoneCase{"(0571)8800-1234.5a", false}, TTelephoneCase{"+86-571-88001235", true},
                      TTelephoneCase{"0571.86005567", true}, TTelephoneCase{"0571-86005566转806", false},
                      TTelephoneCase{"0571 8800", false}));

// An "@" anywhere is enough, and an address without one is refused.
TEST(EmailTest, NeedsAnAtSign) {
    EXPECT_TRUE(EmailValid("a@b"));
    EXPECT_FALSE(EmailValid("wangjg#dhsw.example.com"));
}

struct TLengthCase {
    const char* DataType;
    const char* Size;
    TEditorKind Editor;
    int Expected;
};

class MaxLengthTest : public ::testing::TestWithParam<TLengthCase> {};

// Text types take the trimmed size, and a size that does not parse gives 0. Integer and float
// types get 9 and 12 whatever their size, but an integer in a memo gets 0. The date types 日期型 and
// "Date" get 10 and 12.
TEST_P(MaxLengthTest, FollowsTheDataType) {
    EXPECT_EQ(MaxLengthFor(Gbk(GetParam().DataType), GetParam().Size, GetParam().Editor), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, MaxLengthTest,
                         ::testing::Values(TLengthCase{"文本", "200", TEditorKind::TextEdit, 200},
                                           TLengthCase{"VARCHAR", " 50 ", TEditorKind::Memo, 50},
                                           TLengthCase{"备注", "x", TEditorKind::TextEdit, 0},
                                           TLengthCase{"整型", "4", TEditorKind::CurrencyEdit, 9},
                                           TLengthCase{"INTEGER", "4", TEditorKind::Memo, 0},
                                           TLengthCase{"浮点型", "4", TEditorKind::TextEdit, 12},
                                           TLengthCase{"日期型", "8", TEditorKind::DateEdit, 10},
                                           TLengthCase{"Date", "8", TEditorKind::TextEdit, 12},
                                           // DATE is date-checked but gets no length.
                                           TLengthCase{"DATE", "8", TEditorKind::TextEdit, 0}));

} // namespace
} // namespace vorax
