// vorax-editor as a user starts it: packages made by `vorax pack`, opened offscreen, every form shown,
// saved and opened again with the values kept; and its answers when the package cannot be opened.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/files.h"
#include "control_fixture.h"
#include "support/platform_server_process.h"

namespace vorax {
namespace {

using ::testing::HasSubstr;

// One package source for each instance: a display name and a function that gives the project
// folder to pack.
struct TProgramCase {
    const char* Name;
    std::filesystem::path (*Project)();
};

const TProgramCase kProjects[] = {
    {"Demo", [] { return test::DemoSamples() / "project"; }},
    {"Sample", [] { return test::SharedSamples() / "award3" / "project"; }},
};

class EditorProgramTest : public test::TControlTest {
protected:
    // Runs a program to its end; its exit code, the output in `Output`.
    int Run(const char* program, const std::vector<std::string>& args) {
        // The program writes its output to output.txt in the test home, and the file is read back,
        // so Output holds only the latest run.
        const int code = test::TPlatformServerProcess(program).Run(args, Home / "output.txt");
        Output = ReadFileBytes(Home / "output.txt");
        return code;
    }
    std::string Inspect(const std::filesystem::path& package) {
        // Dumps a package's T_XM_BASEINFO table through the CLI; comparing the dumps from before
        // and after a round shows whether saving changed any stored value.
        EXPECT_EQ(Run(VORAX_CLI, {"inspect", package.string(), "--table", "T_XM_BASEINFO"}), 0) << Output;
        return Output;
    }
    std::string Output;
};

class EditorProgramOpenTest : public EditorProgramTest, public ::testing::WithParamInterface<TProgramCase> {};

TEST_P(EditorProgramOpenTest, WalksEveryFormSavesAndReopensWithTheValuesKept) {
    const auto package = Home / "project.dat";
    ASSERT_EQ(Run(VORAX_CLI, {"pack", GetParam().Project().string(), package.string()}), 0) << Output;
    const std::string before = Inspect(package);
    // The second round opens what the first round saved, so a value lost on either save shows up
    // in that round's comparison.
    for (const char* round : {"first", "second"}) {
        const auto shots = Home / round;
        // With --walk the editor shows each form and writes its screenshot into the round's
        // folder, then saves and reports it.
        ASSERT_EQ(Run(VORAX_EDITOR, {"open", package.string(), "--walk", shots.string()}), 0) << Output;
        EXPECT_THAT(Output, HasSubstr("form 01"));
        EXPECT_THAT(Output, HasSubstr("check: "));
        EXPECT_THAT(Output, HasSubstr("saved"));
        EXPECT_TRUE(std::filesystem::exists(shots / "form_01.png"));
        EXPECT_TRUE(std::filesystem::exists(shots / "attachments.png"));
        EXPECT_EQ(Inspect(package), before) << "saved and opened again, the project is unchanged";
    }
}

INSTANTIATE_TEST_SUITE_P(Packages, EditorProgramOpenTest, ::testing::ValuesIn(kProjects),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(EditorProgramTest, APackageThatCannotBeOpenedIsNamedWithItsExitCode) {
    // The exit codes are 66 for a missing package, 65 for a file that is not a package, and 64 for
    // a server start without --xmguid.
    EXPECT_EQ(Run(VORAX_EDITOR, {"open", (Home / "missing.dat").string()}), 66);
    EXPECT_THAT(Output, HasSubstr("no package at"));
    WriteFileAtomic(Home / "broken.dat", "not a package");
    EXPECT_EQ(Run(VORAX_EDITOR, {"open", (Home / "broken.dat").string(), "--walk", (Home / "shots").string()}), 65);
    EXPECT_THAT(Output, HasSubstr("is not a data package"));
    EXPECT_TRUE(std::filesystem::exists(Home / "broken.dat")) << "the user's file is never deleted";
    EXPECT_EQ(Run(VORAX_EDITOR, {"server", "--url", "http://127.0.0.1:9/"}), 64);
    EXPECT_THAT(Output, HasSubstr("--xmguid is required"));
}

} // namespace
} // namespace vorax
