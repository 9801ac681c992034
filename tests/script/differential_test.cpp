// Pure-Pascal programs run through `vorax script run` and through Free Pascal (-Mdelphi) must print
// the same. Free Pascal gets the GBK form of each program, so both count GBK bytes.
#include "script_test_util.h"

#include "base/files.h"
#include "base/text.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace vorax::test {
namespace {

// Wraps the path in single quotes for the shell and turns each embedded quote into '\'' (close,
// escaped quote, reopen), so a path it's becomes 'it'\''s'.
std::string Quote(const std::filesystem::path& path) {
    return "'" + ReplaceAll(path.string(), "'", "'\\''") + "'";
}

// Collects the stem of every .pas file in the differential folder. Sorting gives the instances a
// fixed order, since directory_iterator has none. The stems become test names through the
// generator below, so they must be valid gtest names.
std::vector<std::string> Programs() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ScriptTestDir() / "differential"))
        if (entry.path().extension() == ".pas")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class DifferentialTest : public testing::TestWithParam<std::string> {};

TEST_P(DifferentialTest, SameOutputAsFreePascal) {
    std::filesystem::path fpc = VORAX_FPC_PROGRAM;
    // An empty or missing compiler path skips the test rather than failing it.
    if (fpc.empty() || !std::filesystem::exists(fpc))
        GTEST_SKIP() << "Free Pascal (fpc) is not installed; the reference output cannot be made";
    std::filesystem::path source = ScriptTestDir() / "differential" / (GetParam() + ".pas");
    TTempFolder temp;
    std::filesystem::path gbkSource = temp / "reference.pas";
    // Only the reference compiler gets the GBK copy; vorax runs the original file.
    WriteFileAtomic(gbkSource, Gbk(ReadText(source)));
    std::string log;
    // -FE puts the compiler's output files in the temp folder and -o names the executable. 2>&1
    // sends compiler errors into the log, which the failure message shows.
    ASSERT_EQ(RunCommand(Quote(fpc) + " -Mdelphi -v0 -FE" + Quote(temp.Path()) + " -o" + Quote(temp / "reference") +
                             " " + Quote(gbkSource) + " 2>&1",
                         log),
              0)
        << log;
    std::string expected, actual;
    ASSERT_EQ(RunCommand(Quote(temp / "reference"), expected), 0);
    ASSERT_EQ(RunCommand(std::string(Quote(VORAX_CLI_PROGRAM)) + " script run " + Quote(source), actual), 0) << actual;
    // expected holds what the program compiled from GBK source printed, so it is converted to
    // UTF-8 before it is compared with the vorax output.
    EXPECT_EQ(actual, Utf8(expected));
}

INSTANTIATE_TEST_SUITE_P(Programs, DifferentialTest, testing::ValuesIn(Programs()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
} // namespace vorax::test
