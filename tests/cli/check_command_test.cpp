/*
 * Runs the vorax check command on the award3 sample project and compares its exit code and output
 * with the findings that sample holds. Copies of the sample are edited through GBK-encoded search
 * and replace. The edits show that correcting every fault gives exit code 0, and that the
 * template's own script adds its finding after the built-in ones. The JSON mode and unreadable
 * input are checked through the same command line.
 */
#include "base/files.h"
#include "base/text.h"
#include "cli_runner.h"
#include "support/test_env.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>

namespace vorax {
namespace {

using test::Quote;
using test::RunVorax;

fs::path Award3Project() {
    return test::SharedSamples() / "award3" / "project";
}

// The faults the sample's data holds, as the check reports them, one line each.
const char* const kSampleFindings = "3.社会效益必须加入填写内容！\n"
                                    "3.科普作品及传播成效必须加入填写内容！\n"
                                    "3.工程概况及建设运行必须加入填写内容！\n"
                                    "四、主要完成人情况\n"
                                    "第3条记录：\n"
                                    "电子邮箱 邮件地址不正确\n"
                                    "第4条记录：\n"
                                    "身份证号 身份证号码无效:校验位(第18位)错:(320106198805210373)\n"
                                    "第5条记录：\n"
                                    "办公电话 填写格式不正确\n";

void ReplaceInFile(const fs::path& file, const std::string& from, const std::string& to) {
    // The project files are GBK, so both texts are converted before searching and replacing.
    std::string bytes = ReadFileBytes(file);
    // Requiring the old text to be present keeps a mistyped edit from passing as a silent no-op.
    ASSERT_NE(bytes.find(Gbk(from)), std::string::npos) << from;
    WriteFileAtomic(file, ReplaceAll(bytes, Gbk(from), Gbk(to)));
}

TEST(CheckCommandTest, ReportsExactlyTheFaultsOfTheSampleProject) {
    auto run = RunVorax("check " + Quote(Award3Project().string()));
    // Exit code 1 means the check ran and found faults; the output must be exactly the lines
    // above, in order.
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Out, kSampleFindings);
}

TEST(CheckCommandTest, PassesOnceTheFaultsAreCorrected) {
    test::TTempFolder temp;
    fs::copy(Award3Project(), temp / "project", fs::copy_options::recursive);
    const fs::path folder = temp / "project" / "3";
    // Each edit targets one listed finding: '#' becomes '@' in the e-mail address, the ID number
    // gets another check digit, and the extension text after the office phone number is dropped.
    ReplaceInFile(folder / "Data.xml", "wangjg#dhsw", "wangjg@dhsw");
    ReplaceInFile(folder / "Data.xml", "320106198805210373", "320106198805210377");
    ReplaceInFile(folder / "Data.xml", "0571-86005566转806", "0571-86005566");
    std::string documents;
    // Three BigText entries, one for each of LocationID 4, 5 and 6, are built here and inserted
    // before the closing </Main>.
    for (const char* location : {"4", "5", "6"})
        documents += std::string("  <BigText LocationID=\"") + location +
                     "\" FileName=\"x.pdf\" FileType=\"PDF\" LastTime=\"2024-05-20 14:02:11\" FileSize=\"1\"/>\r\n";
    ReplaceInFile(folder / "BigTextData.xml", "</Main>", documents + "</Main>");

    auto run = RunVorax("check " + Quote((temp / "project").string()));
    EXPECT_EQ(run.ExitCode, 0) << run.Out;
    EXPECT_EQ(run.Out, "passed: no findings\n");
}

// The template's OnCheckBefore reads the project's record sets and adds its findings through Hint.
TEST(CheckCommandTest, TemplateScriptFindingsEndTheResult) {
    test::TTempFolder temp;
    fs::copy(Award3Project(), temp / "project", fs::copy_options::recursive);
    // Emptying KT_NAMECODE triggers the script's finding; EndsWith requires it to follow the last
    // built-in finding.
    ReplaceInFile(temp / "project" / "3" / "Data.xml", "KT_NAMECODE=\"1\"", "KT_NAMECODE=\"\"");
    auto run = RunVorax("check " + Quote((temp / "project").string()));
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_THAT(run.Out, ::testing::EndsWith("办公电话 填写格式不正确\n【项目基本情况】请选择项目类别\n"));
}

TEST(CheckCommandTest, JsonHasOneEntryPerCheckedForm) {
    auto run = RunVorax("check --json " + Quote(Award3Project().string()));
    ASSERT_EQ(run.ExitCode, 1) << run.Out;
    // Only standard output is parsed, so text on standard error cannot break the JSON.
    auto json = nlohmann::json::parse(run.StdOut);
    EXPECT_FALSE(json["passed"].get<bool>());
    std::map<std::string, std::size_t> findings;
    // Maps each reported form name to its number of findings; a form absent from the map was not
    // checked at all.
    for (const auto& form : json["forms"])
        findings[form["form"]] = form["findings"].size();
    EXPECT_EQ(findings.count("TXSM"), 0u) << "a help form has no records to check";
    EXPECT_EQ(findings.at("T_XM_PERSON"), 7u);
    EXPECT_EQ(findings.at("SHXY"), 1u);
    EXPECT_EQ(findings.at("XMJJ"), 0u);
    EXPECT_EQ(findings.at("T_XM_Paper"), 0u);
    EXPECT_TRUE(json["project"].empty());
}

TEST(CheckCommandTest, UnreadableInputExitsWith65) {
    test::TTempFolder temp;
    WriteFileAtomic(temp / "broken.dat", "not a package");
    fs::create_directories(temp / "empty");
    // A file that is not a package and an empty folder must both give exit code 65 and a message
    // containing "check: ".
    for (const fs::path& path : {temp / "broken.dat", temp / "empty"}) {
        auto run = RunVorax("check " + Quote(path.string()));
        EXPECT_EQ(run.ExitCode, 65) << path << run.Out;
        EXPECT_NE(run.Out.find("check: "), std::string::npos) << run.Out;
    }
}

} // namespace
} // namespace vorax
