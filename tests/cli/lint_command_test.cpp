/*
 * Runs the vorax lint command as a separate process and checks its exit code and output. The demo
 * project must lint clean with exit 0. The shared award3 template must give exactly four findings,
 * in a fixed order, with exit 1. Each planted case copies the demo project, rewrites one text in
 * one file, and expects exit 1 and a given phrase. Input that is not a package must exit with 65.
 * The planted cases work on their own temporary copy, so the checked-in samples stay as they are.
 */
#include "base/files.h"
#include "base/text.h"
#include "cli_runner.h"
#include "support/test_env.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace vorax {
namespace {

using test::Quote;
using test::RunVorax;
using ::testing::HasSubstr;

// Resolved by going two levels up from the test data folder, so it depends on where TestData()
// points.
fs::path Demo() {
    return test::TestData() / ".." / ".." / "samples" / "demo" / "project";
}

// The phrase is matched as a substring of run.Out, so other lines around it do not fail the test.
TEST(LintCommandTest, DemoTemplateIsClean) {
    auto run = RunVorax("lint " + Quote(Demo().string()));
    EXPECT_EQ(run.ExitCode, 0) << run.Out;
    EXPECT_THAT(run.Out, HasSubstr("clean: no findings"));
}

// The sample's deliberate edge cases are true findings, and the only ones.
TEST(LintCommandTest, SampleTemplateGivesItsDeliberateFaultsOnly) {
    auto run = RunVorax("lint --json " + Quote((test::SharedSamples() / "award3" / "template").string()));
    // ASSERT, not EXPECT: after a failed run the JSON below would not be worth parsing, and the
    // output is printed on failure.
    ASSERT_EQ(run.ExitCode, 1) << run.Out;
    auto json = nlohmann::json::parse(run.StdOut);
    // Each finding is flattened to "form/kind", e.g. form T_XM_UNIT with kind tab gives
    // "T_XM_UNIT/tab". Comparing the whole vector makes order, duplicates and any extra finding
    // fail the test.
    std::vector<std::string> found;
    for (const auto& f : json["findings"])
        found.push_back(f["form"].get<std::string>() + "/" + f["kind"].get<std::string>());
    EXPECT_EQ(found, (std::vector<std::string>{"T_XM_BASEINFO/class", "T_XM_BASEINFO/tab", "T_XM_UNIT/tab",
                                               "T_XM_Paper/event"}));
}

// One fault planted into a copy of the demo template: the file, the text replaced (UTF-8) and a part of
// the finding expected.
struct TPlanted {
    // Becomes the test name's suffix through the lambda that ends the instantiation, so gtest
    // needs it to be unique and made only of letters, digits and underscores.
    const char* Name;
    const char* File;
    // Must occur in the file; every occurrence is replaced with To.
    const char* From;
    const char* To;
    // Only needs to be a substring of the lint output.
    const char* Finding;
};

class LintPlantedTest : public ::testing::TestWithParam<TPlanted> {};

TEST_P(LintPlantedTest, FindsThePlantedFault) {
    const TPlanted& p = GetParam();
    test::TTempFolder temp;
    // The copy lands in a fresh temporary folder, so cases that edit the same file never see each
    // other's changes.
    fs::copy(Demo(), temp / "project", fs::copy_options::recursive);
    const fs::path file = temp / "project" / "9" / p.File;
    std::string bytes = ReadFileBytes(file);
    // Gbk converts the UTF-8 literal so that the search and the replacement match the file's GBK
    // bytes. Asserting that the text is present stops a changed sample from leaving the file
    // untouched and failing for an unrelated reason.
    ASSERT_NE(bytes.find(Gbk(p.From)), std::string::npos) << p.From;
    // ReplaceAll changes every occurrence. The From texts include enough context, such as the
    // label name in property_path, that only the intended attribute changes.
    WriteFileAtomic(file, ReplaceAll(bytes, Gbk(p.From), Gbk(p.To)));
    auto run = RunVorax("lint " + Quote((temp / "project").string()));
    EXPECT_EQ(run.ExitCode, 1) << run.Out;
    EXPECT_THAT(run.Out, HasSubstr(p.Finding));
}

// property_path and property_value replace the same text, and so do parent and no_table, but each
// runs on its own copy.
INSTANTIATE_TEST_SUITE_P(
    Faults, LintPlantedTest,
    ::testing::Values(
        TPlanted{"syntax", "Event.xml", "ShowMessage('请填写项目名称。');", "ShowMessage('请填写项目名称。')) ;",
                 "T_XM_BASEINFO: 过程 DemoSaveBefore（TemplateEditForm） 编译失败，第 5 行"},
        TPlanted{"unknown_routine", "Event.xml", "T_XM_BASEINFO.Append;", "AppendAll(T_XM_BASEINFO);",
                 "过程 DemoLoadAfter（TemplateEditForm） 编译失败"},
        TPlanted{"missing_control", "Event.xml", "ControlName=\"cxBtnCheckPerson\"", "ControlName=\"cxBtnGone\"",
                 "挂接的控件 cxBtnGone 不在表单上"},
        TPlanted{"lower_case_form", "DataControl.xml", "FormName=\"T_XM_PERSON\"", "FormName=\"t_xm_person\"",
                 "永远不会挂接"},
        TPlanted{
            "unknown_class", "DataControl.xml",
            "<TcxDBDateEdit>\r\n      <Property Name=\"dbXM_STARTDATE\" Caption=\"nil\" Left=\"120\" Top=\"106\" "
            "Width=\"160\" Height=\"21\" TabOrder=\"3\" DataBinding.DataField=\"XM_STARTDATE\"/>\r\n    "
            "</TcxDBDateEdit>",
            "<TcxDBDateEditor>\r\n      <Property Name=\"dbXM_STARTDATE\" Caption=\"nil\" Left=\"120\" Top=\"106\" "
            "Width=\"160\" Height=\"21\" TabOrder=\"3\" DataBinding.DataField=\"XM_STARTDATE\"/>\r\n    "
            "</TcxDBDateEditor>",
            "的类 TcxDBDateEditor 无法创建"},
        TPlanted{"property_path", "DataControl.xml", "Name=\"lbXM_ASKNO\" Caption=\"项目编号：\" Left=\"16\"",
                 "Name=\"lbXM_ASKNO\" Caption=\"项目编号：\" Lefft=\"16\"", "Lefft"},
        TPlanted{"property_value", "DataControl.xml", "Name=\"lbXM_ASKNO\" Caption=\"项目编号：\" Left=\"16\"",
                 "Name=\"lbXM_ASKNO\" Caption=\"项目编号：\" Left=\"sixteen\"", "sixteen"},
        TPlanted{"data_field", "DataControl.xml", "DataBinding.DataField=\"XM_TYPE\"",
                 "DataBinding.DataField=\"XM_KIND\"", "数据字段 XM_KIND 不在表 T_XM_BASEINFO 中"},
        TPlanted{"tab_repeat", "DataControl.xml", "TabOrder=\"2\" DataBinding.DataField=\"XM_TYPE\"",
                 "TabOrder=\"1\" DataBinding.DataField=\"XM_TYPE\"", "Tab 顺序 1 重复"},
        TPlanted{"tab_skip", "DataControl.xml", "TabOrder=\"1\" DataBinding.DataField=\"XM_NAME\"",
                 "TabOrder=\"9\" DataBinding.DataField=\"XM_NAME\"", "Tab 顺序跳过了 1"},
        TPlanted{"parent", "DataControl.xml",
                 "ParentFormName=\"项目信息\" TableName=\"T_XM_BASEINFO\" TemplateFile=\"\" "
                 "WordLocation=\"\"",
                 "ParentFormName=\"TXMXX\" TableName=\"T_XM_BASEINFO\" TemplateFile=\"\" WordLocation=\"\"",
                 "上级表单 TXMXX 不是任何表单的标题"},
        TPlanted{"code_table", "DataTable.xml", "CodeTable=\"T_CODE_SEX\"", "CodeTable=\"T_CODE_GENDER\"",
                 "代码表 T_CODE_GENDER"},
        TPlanted{"no_table", "DataControl.xml",
                 "ParentFormName=\"项目信息\" TableName=\"T_XM_BASEINFO\" TemplateFile=\"\" "
                 "WordLocation=\"\"",
                 "ParentFormName=\"项目信息\" TableName=\"T_XM_NONE\" TemplateFile=\"\" WordLocation=\"\"",
                 "表单没有数据表"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A file that only holds plain text is passed straight to lint. Exit code 65 keeps unreadable
// input apart from the exit 1 that findings give.
TEST(LintCommandTest, UnreadableInputExitsWith65) {
    test::TTempFolder temp;
    WriteFileAtomic(temp / "broken.MB", "not a package");
    auto run = RunVorax("lint " + Quote((temp / "broken.MB").string()));
    EXPECT_EQ(run.ExitCode, 65) << run.Out;
}

} // namespace
} // namespace vorax
