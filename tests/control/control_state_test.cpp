/*
 * Checks that TakeAskNoParts splits a fourteen-character XMASKNO into year, award code and middle
 * part and leaves all three empty for any other length, and that IsEditModeText accepts edit text
 * in any letter case.
 */
#include "control/control_state.h"

#include <gtest/gtest.h>

namespace vorax {
namespace {

struct TAskNoCase {
    const char* AskNo;
    const char* Year;
    const char* AwardCode;
    const char* Middle;
};

class AskNoPartsTest : public ::testing::TestWithParam<TAskNoCase> {};

TEST_P(AskNoPartsTest, TakesYearAwardAndMiddleFromFourteenCharactersOnly) {
    TControlState state;
    state.XMASKNO = GetParam().AskNo;
    TakeAskNoParts(state);
    EXPECT_EQ(state.XMYear, GetParam().Year);
    EXPECT_EQ(state.AwardCode, GetParam().AwardCode);
    EXPECT_EQ(state.AskNoMiddle, GetParam().Middle);
}

// In 20240100070001 the first four characters give the year 2024, the next four the middle 0100,
// and the next two, 07, the award code 7 without its leading zero; with thirteen or fifteen
// characters all three parts stay empty.
INSTANTIATE_TEST_SUITE_P(Cases, AskNoPartsTest,
                         ::testing::Values(TAskNoCase{"20240100070001", "2024", "7", "0100"},
                                           TAskNoCase{"20240100100001", "2024", "10", "0100"},
                                           TAskNoCase{"20240100030001", "2024", "3", "0100"},
                                           TAskNoCase{"2024010007000", "", "", ""},
                                           TAskNoCase{"202401000700012", "", "", ""}));

TEST(ControlStateTest, EditModeTextIgnoresLetterCase) {
    EXPECT_TRUE(IsEditModeText("edit"));
    EXPECT_TRUE(IsEditModeText("EDIT"));
    EXPECT_FALSE(IsEditModeText("N"));
    EXPECT_FALSE(IsEditModeText(""));
}

} // namespace
} // namespace vorax
