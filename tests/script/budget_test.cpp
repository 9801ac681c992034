// The time and memory budgets hold whatever the script does: a loop whose body is one expensive
// routine, memory that grows by doubling, in recursion, in lists or at once.
#include "budget_cases.h"
#include "script_test_util.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>

namespace vorax::test {
namespace {

using testing::HasSubstr;

class SlowBodyTest : public testing::TestWithParam<TBudgetCase> {};

// CPU time of this thread, where the script runs: unlike the wall clock it does not grow when other
// programs load the machine.
std::chrono::nanoseconds ThreadCpuTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

TEST_P(SlowBodyTest, IsStoppedByTheTimeBudget) {
    TScriptFixture f;
    f.Engine.SetTimeBudget(std::chrono::milliseconds(300));
    // Some bodies hold several copies of 100 MB at once: only the time budget is under test here.
    f.Engine.SetMemoryBudget(std::size_t{2} << 30);
    const auto start = ThreadCpuTime();
    ASSERT_FALSE(f.Run(GetParam().Source));
    // Unchecked, such loops ran for minutes; a checked budget leaves at most the setup and one
    // iteration of the body, however busy the machine (how far it overruns is measured in bench/).
    EXPECT_LT(ThreadCpuTime() - start, std::chrono::seconds(10));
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
