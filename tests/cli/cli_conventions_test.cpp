// What every command does with its command line: help on stdout with 0, usage errors on stderr with
// 64 naming the flag, and failures that name their real cause.
#include "base/files.h"
#include "cli_runner.h"
#include "model/build_data_file.h"
#include "support/test_env.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vorax {
namespace {

using test::RunVorax;

struct TCliCase {
    // Label also becomes the instantiated test's name, through the generator at the end of the
    // list.
    const char* Label;
    const char* Args; // {dir} stands for the test's folder, here and in Starts
    int ExitCode;
    // Selects the stream that must hold the answer; the other stream must stay empty.
    bool OnStdout;
    // A prefix the chosen stream must start with, once {dir} is filled in.
    const char* Starts;
};

class CliConventionsTest : public ::testing::TestWithParam<TCliCase> {
protected:
    void SetUp() override {
        // Each test gets its own copy of the demo project, an empty folder, a file that is not a
        // package, a one-line script using the name who, and good.dat packed from the project
        // copy.
        fs::copy(test::TestData() / ".." / ".." / "samples" / "demo" / "project", FTemp / "project",
                 fs::copy_options::recursive);
        fs::create_directories(FTemp / "empty");
        WriteFileAtomic(FTemp / "bad.dat", "not a package at all");
        WriteFileAtomic(FTemp / "defined.pas", "begin WriteLn(who); end.");
        TBuildDataFile().PackWorkFolder(FTemp / "project" / "", FTemp / "good.dat");
    }
    // The case's text with {dir} standing for the test's folder.
    std::string Fill(std::string text) const {
        // Searching again from the start after each replacement fills in every occurrence of
        // {dir}; 5 is the length of "{dir}".
        for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;)
            text.replace(at, 5, FTemp.Path().string());
        return text;
    }
    test::TTempFolder FTemp;
};

TEST_P(CliConventionsTest, AnswersOnTheRightStreamWithTheRightCode) {
    const auto run = RunVorax(Fill(GetParam().Args));
    EXPECT_EQ(run.ExitCode, GetParam().ExitCode) << run.Out;
    const std::string& shown = GetParam().OnStdout ? run.StdOut : run.StdErr;
    const std::string& other = GetParam().OnStdout ? run.StdErr : run.StdOut;
    // Matching the prefix on one stream and requiring the other to be empty checks both the text
    // and where it was written.
    EXPECT_THAT(shown, ::testing::StartsWith(Fill(GetParam().Starts)));
    EXPECT_TRUE(other.empty()) << other;
    // Library and scratch texts never reach the user.
    for (const char* internal : {"basic_filebuf", "stoll", "stoi", "~E1001", "what()"})
        EXPECT_EQ(run.Out.find(internal), std::string::npos) << run.Out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliConventionsTest,
    ::testing::Values(
        TCliCase{"NoCommand", "", 64, false, "usage: vorax COMMAND"},
        TCliCase{"Help", "--help", 0, true, "usage: vorax COMMAND"},
        TCliCase{"Version", "--version", 0, true, "vorax 0."},
        TCliCase{"UnknownCommand", "frob", 64, false, "vorax: unknown command 'frob'"},
        TCliCase{"PackHelp", "pack --help", 0, true, "usage: vorax pack"},
        TCliCase{"UnpackHelp", "unpack -h", 0, true, "usage: vorax unpack"},
        TCliCase{"InspectHelp", "inspect --help", 0, true, "usage: vorax inspect"},
        TCliCase{"ScriptHelp", "script --help", 0, true, "usage: vorax script"},
        TCliCase{"UploadHelp", "upload --help", 0, true, "usage: vorax upload PACKAGE"},
        TCliCase{"UploadBlocksHelp", "upload-blocks --help", 0, true, "usage: vorax upload-blocks"},
        TCliCase{"PackUnknownOption", "pack --fast a b", 64, false, "vorax: pack: unknown option '--fast'"},
        TCliCase{"UnpackEntryWithoutValue", "unpack a b --entry", 64, false, "vorax: unpack: --entry needs a value"},
        TCliCase{"InspectTwoPaths", "inspect a b", 64, false, "vorax: inspect: expected one PATH"},
        TCliCase{"ScriptNothing", "script", 64, false, "vorax: script: expected run or check"},
        TCliCase{"ScriptBadMode", "script go x.pas", 64, false, "vorax: script: unknown mode 'go'"},
        TCliCase{"ScriptBadDefine", "script run {dir}/defined.pas --define who", 64, false,
                 "vorax: script: --define needs NAME=VALUE"},
        TCliCase{"ScriptCheckTakesDefine", "script check {dir}/defined.pas --define who=me", 0, true,
                 "{dir}/defined.pas: ok"},
        TCliCase{"ScriptOnFolder", "script run {dir}/empty", 66, false,
                 "vorax: script: cannot read {dir}/empty: it is a folder"},
        TCliCase{"UploadNoPass", "upload {dir}/good.dat --url http://127.0.0.1:9/ --xmaskno 1", 64, false,
                 "vorax: upload: --xmpass is required"},
        TCliCase{"UploadNotHttp", "upload {dir}/good.dat --url ftp://x/ --xmaskno 1 --xmpass 2", 64, false,
                 "vorax: upload: --url takes an http:// or https:// address"},
        TCliCase{"UploadBadOffset",
                 "upload-blocks {dir}/good.dat --url http://x/ --xmaskno 1 --xmpass 2 --xmversion 1 --resume-from 1e3",
                 64, false, "vorax: upload-blocks: --resume-from takes a whole number"},
        TCliCase{"UploadResumeUnanswered",
                 "upload {dir}/good.dat --url http://x/ --xmaskno 1 --xmpass 2 --resume-from 20480", 64, false,
                 "vorax: upload: --resume-from above 0 needs --continue or --cancel"},
        TCliCase{"UploadNotAPackage", "upload {dir}/bad.dat --url http://x/ --xmaskno 1 --xmpass 2", 65, false,
                 "vorax: upload: {dir}/bad.dat is not a data package"},
        TCliCase{"PackWithoutProjectFile", "pack {dir}/empty {dir}/e.dat", 65, false,
                 "vorax: pack: {dir}/empty holds no project file 工程文件.xml"},
        TCliCase{"UnpackIntoUnwritable", "unpack {dir}/good.dat {dir}/bad.dat/out", 73, false,
                 "vorax: unpack: cannot write into {dir}/bad.dat/out"}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST(CliFailureLeftovers, AFailedUnpackLeavesNoFolderBehind) {
    test::TTempFolder temp;
    WriteFileAtomic(temp / "bad.dat", "not a package at all");
    // The output's parent folder new does not exist beforehand, and a failed unpack must not leave
    // it behind.
    const auto run = RunVorax("unpack '" + (temp / "bad.dat").string() + "' '" + (temp / "new" / "out").string() + "'");
    EXPECT_EQ(run.ExitCode, 65) << run.Out;
    EXPECT_FALSE(fs::exists(temp / "new"));
}

} // namespace
} // namespace vorax
