// The golden corpus: every tests/script/corpus/*.pas states its output in `// expect:` comments,
// or the error it must stop with in `// expect-compile-error: L:C text` / `// expect-run-error: L:C text`.
#include "script_test_util.h"

#include "base/text.h"

#include <gtest/gtest.h>

namespace vorax::test {
namespace {

// What a corpus file expects: its output lines in order, or a compile or run error written as
// line:column and text. An empty error string means no error is expected.
struct TExpectation {
    std::vector<std::string> Lines;
    std::string CompileError, RunError; // "L:C text"
};

// Scans every line for the markers. A line that carries an error marker is not also read as an
// output line.
TExpectation ReadExpectation(const std::string& source) {
    TExpectation e;
    for (const auto& line : SplitLines(source)) {
        auto take = [&](const std::string& marker, std::string& into) {
            auto at = line.find(marker);
            if (at == std::string::npos)
                return false;
            into = Trim(line.substr(at + marker.size()));
            return true;
        };
        std::string value;
        if (take("// expect-compile-error:", e.CompileError) || take("// expect-run-error:", e.RunError))
            continue;
        auto at = line.find("// expect:");
        // The 10 skipped characters are the length of "// expect:"; the rest of the line, trimmed,
        // is one expected output line.
        if (at != std::string::npos)
            e.Lines.push_back(Trim(line.substr(at + 10)));
    }
    return e;
}

std::vector<std::string> CorpusFiles() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ScriptTestDir() / "corpus"))
        if (entry.path().extension() == ".pas")
            names.push_back(entry.path().stem().string());
    // Sorting gives the instances a fixed order, whatever order the directory listing returns.
    std::sort(names.begin(), names.end());
    return names;
}

class CorpusTest : public testing::TestWithParam<std::string> {};

TEST_P(CorpusTest, ProducesExpectedOutput) {
    std::string source = ReadText(ScriptTestDir() / "corpus" / (GetParam() + ".pas"));
    TExpectation expected = ReadExpectation(source);
    TScriptFixture f;
    bool compiled = f.Compile(source);
    // An expected compile error ends the test after a prefix match, so the expected text may be
    // shorter than the message.
    if (!expected.CompileError.empty()) {
        ASSERT_FALSE(compiled);
        EXPECT_TRUE(StartsWith(f.Error(), expected.CompileError)) << f.Error();
        return;
    }
    ASSERT_TRUE(compiled) << f.Error();
    bool ran = f.Program.Run();
    // After an expected run error, the output produced up to the failure is still compared below.
    if (!expected.RunError.empty()) {
        ASSERT_FALSE(ran);
        EXPECT_TRUE(StartsWith(f.Error(), expected.RunError)) << f.Error();
    } else {
        ASSERT_TRUE(ran) << f.Error();
    }
    std::vector<std::string> output;
    // Trailing spaces are removed because the expected lines are trimmed too.
    for (const auto& line : f.Output)
        output.push_back(TrimRight(line));
    EXPECT_EQ(output, expected.Lines);
}

// File stems become the test names, so they must be valid gtest names.
INSTANTIATE_TEST_SUITE_P(Corpus, CorpusTest, testing::ValuesIn(CorpusFiles()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
} // namespace vorax::test
