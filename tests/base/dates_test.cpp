/*
 * Checks the date conversions: serial day numbers counted from 1899-12-30 with the time of day as
 * the fraction, the fixed text forms and their parser, and the clock. The parser cases run as one
 * parameterised suite, where each case gives the formatted result it expects, or nullptr for an
 * input that must be refused.
 */
#include "base/dates.h"

#include <gtest/gtest.h>

namespace vorax {
namespace {

TEST(DatesTest, SerialNumbersCountDaysFromTheEpochOfScripts) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    // Day 0 is 1899-12-30, so 12-31 is 1 and 1900-01-01 is 2.
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_EQ(EncodeDate(2000, 1, 1), 36526.0);
    // 18:00 is three quarters of a day, giving 36526 + 0.75.
    EXPECT_DOUBLE_EQ(EncodeDateTime({2000, 1, 1, 18, 0, 0, 0}), 36526.75);
    // Before the epoch the fraction still counts from midnight.
    EXPECT_DOUBLE_EQ(EncodeDateTime({1899, 12, 29, 6, 0, 0, 0}), -1.25);
    // The whole part -1 picks the day and the fraction 0.25 is read without its sign, giving 6:00
    // on the 29th; adding 0.25 to -1 would instead give -0.75.
    TCalendar c = DecodeDateTime(-1.25);
    EXPECT_EQ(c.Day, 29);
    EXPECT_EQ(c.Hour, 6);
}

TEST(DatesTest, FixedFormsRoundTripToTheSecond) {
    // 2024 is a leap year, so February 29 is valid here, while the same day in 2023 is refused
    // below.
    TDateTime t = EncodeDateTime({2024, 2, 29, 23, 59, 58, 0});
    EXPECT_EQ(FormatDate(t), "2024-02-29");
    EXPECT_EQ(FormatDateTime(t), "2024-02-29 23:59:58");
    EXPECT_EQ(ParseDateTime(FormatDateTime(t)), t);
    // 23:59:59.9996 rounds up into the next day rather than printing 24:00:00.
    EXPECT_EQ(FormatDateTime(EncodeDate(2024, 2, 29) + 0.9999999999), "2024-03-01 00:00:00");
}

struct TParseCase {
    const char* Text;
    const char* Expected; // FormatDateTime of the result, or nullptr when refused
};

class ParseDateTimeTest : public testing::TestWithParam<TParseCase> {};

TEST_P(ParseDateTimeTest, AcceptsTheThreeDateFormsWithOptionalTime) {
    auto parsed = ParseDateTime(GetParam().Text);
    if (!GetParam().Expected) {
        EXPECT_FALSE(parsed.has_value()) << GetParam().Text;
        return;
    }
    ASSERT_TRUE(parsed.has_value()) << GetParam().Text;
    EXPECT_EQ(FormatDateTime(*parsed), GetParam().Expected);
}

// The refused forms include mixed separators, day-first dotted dates, trailing text, a time with
// no space before it, hour 24, month 13 and a five-digit year.
INSTANTIATE_TEST_SUITE_P(Cases, ParseDateTimeTest,
                         testing::Values(TParseCase{"2023-05-07", "2023-05-07 00:00:00"},
                                         TParseCase{"2023-5-7", "2023-05-07 00:00:00"},
                                         TParseCase{"2023/05/07", "2023-05-07 00:00:00"},
                                         TParseCase{"2023-05-07 9:05:03", "2023-05-07 09:05:03"},
                                         TParseCase{"2023-05-07 13:45", "2023-05-07 13:45:00"},
                                         TParseCase{"2023/5/7 0:00:00", "2023-05-07 00:00:00"}, TParseCase{"", nullptr},
                                         TParseCase{"2023-02-29", nullptr}, TParseCase{"2023-13-01", nullptr},
                                         TParseCase{"2023-05-07 24:00", nullptr}, TParseCase{"2023-05/07", nullptr},
                                         TParseCase{"07.05.2023", nullptr}, TParseCase{"2023-05-07x", nullptr},
                                         TParseCase{"2023-05-0712:00", nullptr}, TParseCase{"99999-01-01", nullptr}));

TEST(DatesTest, NowIsAfterTheYear2020) {
    EXPECT_GT(Now(), EncodeDate(2020, 1, 1));
}

} // namespace
} // namespace vorax
