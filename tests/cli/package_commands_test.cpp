/*
 * Drives the pack, unpack and inspect commands of vorax as a process. Each test gets a fresh
 * temporary folder with a copy of the award3 project. The round trip packs that copy, unpacks it
 * whole and then as a single entry, and compares a file byte for byte with the original. The
 * failure cases map wrong usage, missing input, unreadable packages and absent entries or tables
 * to distinct exit codes, each with a single "vorax: " line. The help test checks each command's
 * usage line.
 */
#include "base/files.h"
#include "cli_runner.h"
#include "model/build_data_file.h"
#include "support/test_env.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace vorax {
namespace {

using test::Quote;
using test::RunVorax;

class PackageCommandsTest : public ::testing::Test {
protected:
    // Quotes a path inside the test's folder so that it reaches the command as one argument.
    std::string At(const std::string& name) { return Quote((FTemp / name).string()); }
    // Packing writes its scratch archive beside the folder: a private copy keeps parallel tests apart.
    void SetUp() override {
        fs::copy(test::SharedSamples() / "award3" / "project", FTemp / "project", fs::copy_options::recursive);
    }
    std::string Sample() { return At("project"); }
    test::TTempFolder FTemp;
};

TEST_F(PackageCommandsTest, PackThenUnpackRestoresTheFolder) {
    auto pack = RunVorax("pack " + Sample() + " " + At("p.dat"));
    ASSERT_EQ(pack.ExitCode, 0) << pack.Out;
    auto unpack = RunVorax("unpack " + At("p.dat") + " " + At("out"));
    ASSERT_EQ(unpack.ExitCode, 0) << unpack.Out;
    // A byte-for-byte match of the project file shows the round trip leaves its content unchanged.
    EXPECT_EQ(ReadFileBytes(FTemp / "out" / "工程文件.xml"),
              ReadFileBytes(test::SharedSamples() / "award3" / "project" / "工程文件.xml"));
    // The entry is requested as .XML but checked on disk as .xml. So the entry name matches
    // without regard to that case, and the file is written under its stored name. The count of one
    // shows only that entry was written.
    EXPECT_EQ(RunVorax("unpack " + At("p.dat") + " " + At("one") + " --entry 工程文件.XML").ExitCode, 0);
    EXPECT_TRUE(fs::exists(FTemp / "one" / "工程文件.xml"));
    EXPECT_EQ(std::distance(fs::directory_iterator(FTemp / "one"), fs::directory_iterator()), 1);
}

struct TFailureCase {
    const char* Label;
    const char* Args; // {dir} stands for the test's folder
    int ExitCode;
    const char* Message;
};

class PackageCommandFailureTest : public PackageCommandsTest, public ::testing::WithParamInterface<TFailureCase> {};

TEST_P(PackageCommandFailureTest, ExitsNonZeroWithOneLine) {
    // Both packages are made for every case, so each argument line can point at a broken package
    // (bad.dat) or a good one (good.dat).
    WriteFileAtomic(FTemp / "bad.dat", "not a package at all");
    TBuildDataFile().PackWorkFolder(FTemp / "project" / "", FTemp / "good.dat");
    std::string args = GetParam().Args;
    // Replaces each five-character "{dir}" with the test's folder; the search starts again from
    // the front after every replacement.
    for (std::size_t at; (at = args.find("{dir}")) != std::string::npos;)
        args.replace(at, 5, FTemp.Path().string());
    auto run = RunVorax(args);
    EXPECT_EQ(run.ExitCode, GetParam().ExitCode);
    EXPECT_THAT(run.Out, ::testing::StartsWith(std::string("vorax: ") + GetParam().Message));
    // Exactly one newline means the whole message is a single line.
    EXPECT_EQ(std::count(run.Out.begin(), run.Out.end(), '\n'), 1) << run.Out;
    // Every failing command leaves its input file in place.
    EXPECT_TRUE(fs::exists(FTemp / "bad.dat"));
}

// Exit codes by case: 64 for a wrong argument count, 66 when the input does not exist, 65 when it
// is not a readable package, and 1 when a good package lacks the requested entry or table.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackageCommandFailureTest,
    ::testing::Values(TFailureCase{"PackUsage", "pack onlyone", 64, "pack: expected"},
                      TFailureCase{"PackNoFolder", "pack {dir}/missing {dir}/p.dat", 66, "pack: "},
                      TFailureCase{"UnpackMissing", "unpack {dir}/none.dat {dir}/out", 66, "unpack: no package"},
                      TFailureCase{"UnpackBroken", "unpack {dir}/bad.dat {dir}/out", 65, "unpack: "},
                      TFailureCase{"UnpackNoEntry", "unpack {dir}/good.dat {dir}/out --entry nothing.xml", 1,
                                   "unpack: no entry"},
                      TFailureCase{"InspectBroken", "inspect {dir}/bad.dat", 65, "inspect: "},
                      TFailureCase{"InspectNothing", "inspect {dir}/none.dat", 66, "inspect: nothing"},
                      TFailureCase{"InspectNoTable", "inspect {dir}/good.dat --table NOPE", 1, "inspect: "}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST_F(PackageCommandsTest, EveryCommandHasHelp) {
    for (const char* command : {"pack", "unpack", "inspect"}) {
        auto run = RunVorax(std::string(command) + " --help");
        EXPECT_EQ(run.ExitCode, 0);
        EXPECT_THAT(run.Out, ::testing::StartsWith(std::string("usage: vorax ") + command));
    }
}

} // namespace
} // namespace vorax
