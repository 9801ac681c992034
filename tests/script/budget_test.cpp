// The time and memory budgets hold whatever the script does: a loop whose body is one expensive
// routine, memory that grows by doubling, in recursion, in lists or at once.
#include "budget_cases.h"
#include "script_test_util.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vorax::test {
namespace {

using testing::HasSubstr;

class SlowBodyTest : public testing::TestWithParam<TBudgetCase> {};

TEST_P(SlowBodyTest, IsStoppedByTheTimeBudget) {
    TScriptFixture f;
    f.Engine.SetTimeBudget(std::chrono::milliseconds(300));
    auto start = std::chrono::steady_clock::now();
    ASSERT_FALSE(f.Run(GetParam().Source));
    // Before, such loops ran for minutes against a budget of seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_THAT(f.Program.Error().Message, HasSubstr("ran longer than 300 ms")) << f.Error();
    EXPECT_GE(f.Program.Error().Pos.Line, 1);
}

INSTANTIATE_TEST_SUITE_P(Bodies, SlowBodyTest, testing::ValuesIn(kSlowBodies),
                         [](const auto& info) { return std::string(info.param.Name); });

class HungryScriptTest : public testing::TestWithParam<TBudgetCase> {};

TEST_P(HungryScriptTest, IsStoppedByTheMemoryBudget) {
    TScriptFixture f;
    f.Engine.SetMemoryBudget(std::size_t{64} << 20);
    f.Engine.SetTimeBudget(std::chrono::seconds(60));
    ASSERT_FALSE(f.Run(GetParam().Source));
    EXPECT_THAT(f.Program.Error().Message, HasSubstr("more than 64 MB of memory")) << f.Error();
    EXPECT_GE(f.Program.Error().Pos.Line, 1);
    // The budget is the run's: the next run starts afresh.
    EXPECT_TRUE(f.Run("begin WriteLn('again'); end.")) << f.Error();
}

INSTANTIATE_TEST_SUITE_P(Scripts, HungryScriptTest, testing::ValuesIn(kHungryScripts),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(MemoryBudgetTest, DefaultsTo256Megabytes) {
    TScriptFixture f;
    EXPECT_EQ(f.Engine.MemoryBudget(), std::size_t{256} << 20);
    EXPECT_FALSE(f.Run("var s: string; begin s := StringOfChar('x', 99000000); s := s + s + s; end."));
    EXPECT_THAT(f.Program.Error().Message, HasSubstr("more than 256 MB of memory"));
}

TEST(MemoryBudgetTest, WithinTheBudgetBigStringsWork) {
    TScriptFixture f;
    f.Engine.SetMemoryBudget(std::size_t{64} << 20);
    ASSERT_TRUE(f.Run("var s: string; begin s := StringOfChar('x', 10000000); s := s + s;"
                      " WriteLn(IntToStr(Length(s))); end."))
        << f.Error();
    EXPECT_THAT(f.Output, testing::ElementsAre("20000000"));
}

} // namespace
} // namespace vorax::test
