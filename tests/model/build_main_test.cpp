/*
 * Checks TBuildMain: loading a project folder into TTemplateAWards, saving it back, and the
 * helpers around that. Loading shows a wait text and reports failures through the scripted UI,
 * unless the caller asks for the error text instead. A load-save-load cycle must give back the
 * same records. Other tests cover case-insensitive file names, filling default rows into empty
 * tables, the form visibility filter, template version reading and writing, template upgrade
 * copies, package listing and summary, and GUID text.
 */
#include "model/build_main.h"

#include "base/files.h"
#include "base/text.h"
#include "model/build_data_file.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

namespace vorax {
namespace {

using test::TTempFolder;
using ::testing::ElementsAre;

fs::path DemoProject() {
    return test::Demo() / "project";
}

// Every record of every data set entry, field by field, as text.
std::vector<std::string> Records(const TTemplateData& data) {
    std::vector<std::string> out;
    for (const auto& entry : data.DataSets) {
        // Attachment rows live in AttachmentData.xml, never in Data.xml.
        if (entry->RecordSet == nullptr || UpperAscii(entry->TableName) == "T_ATTACHMENT")
            continue;
        TMemDataSet& rs = *entry->RecordSet;
        for (rs.First(); !rs.Eof(); rs.Next()) {
            std::string row = entry->TableName;
            for (int i = 0; i < rs.FieldCount(); ++i)
                if (UpperAscii(rs.Fields(i).FieldName()) != "RECID" &&
                    UpperAscii(rs.Fields(i).FieldName()) != "UPDATESTATUS")
                    row += "|" + rs.Fields(i).AsString();
            out.push_back(row);
        }
    }
    return out;
}

class BuildMainTest : public ::testing::Test {
protected:
    // Owner write permission is added to every copied entry so that saving can overwrite files
    // copied from the samples. The returned path ends in a separator.
    fs::path Copy(const fs::path& from, const std::string& name = "work") {
        fs::copy(from, FTemp / name, fs::copy_options::recursive);
        for (const auto& e : fs::recursive_directory_iterator(FTemp / name))
            fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add);
        return FTemp / name / "";
    }
    // An empty award asks LoadProject for its default template.
    std::unique_ptr<TTemplateAWards> Load(const fs::path& work, const std::string& award = {}) {
        return FMain.LoadProject(work, award);
    }
    // FUi is declared before FMain, so the scripted UI exists for everything FMain shows.
    TTempFolder FTemp;
    test::TScopedScriptedUi FUi;
    TBuildMain FMain;
};

TEST_F(BuildMainTest, LoadsTheSampleProjectWithOneTemplate) {
    auto awards = Load(Copy(test::SharedSamples() / "award3" / "project"));
    ASSERT_TRUE(awards);
    ASSERT_EQ(awards->Count(), 1);
    // The sample's single template is award 3, and it becomes the award in use.
    EXPECT_EQ(awards->UseAward, "3");
    EXPECT_EQ(awards->Items(0).Info.AwardName, "3");
    EXPECT_FALSE(Records(awards->Items(0)).empty());
    EXPECT_THAT(FUi.WaitTexts(), ElementsAre("正在加载模板数据，请等待...."));
    EXPECT_TRUE(FUi.Messages().empty());
}

TEST_F(BuildMainTest, LoadFailuresShowTheirMessages) {
    fs::path work = Copy(DemoProject());
    // An award with no template shows one message; an "title|text" string is how the scripted UI
    // records a message box.
    EXPECT_FALSE(Load(work, "7"));
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示|加载模板出错，请更换模板"));
    FUi.Clear();
    EXPECT_FALSE(Load(FTemp / "nowhere" / ""));
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示|加载文件出错！"));
    FUi.Clear();
    WriteFileAtomic(work / "9" / "Event.xml", "<broken");
    std::string error;
    // When an error string is passed, the failure is written there instead of being shown, and the
    // text names the broken file.
    EXPECT_FALSE(FMain.LoadProject(work, "", &error));
    EXPECT_TRUE(FUi.Messages().empty());
    EXPECT_THAT(error, ::testing::HasSubstr("Event.xml"));
}

TEST_F(BuildMainTest, FindsFilesWhateverTheirCaseAndSavesOneForm) {
    fs::path work = Copy(DemoProject());
    // The renamed files differ from the expected names only in letter case, yet they must still
    // load.
    fs::rename(work / "9" / "Data.xml", work / "9" / "data.xml");
    fs::rename(work / "9" / "DataTable.xml", work / "9" / "DATATABLE.XML");
    auto awards = Load(work);
    ASSERT_TRUE(awards);
    TTemplateData& data = awards->Items(0);
    EXPECT_THAT(Records(data), ::testing::Contains(::testing::HasSubstr(Gbk("林晓峰"))));
    // An upper-case twin is added; saving must leave only the Data.xml spelling.
    WriteFileAtomic(work / "9" / "DATA.XML", "stale twin");
    ASSERT_TRUE(FMain.SaveProject(data, *awards));
    EXPECT_TRUE(fs::exists(work / "9" / "Data.xml"));
    EXPECT_FALSE(fs::exists(work / "9" / "DATA.XML"));
    EXPECT_FALSE(fs::exists(work / "9" / "data.xml"));
}

TEST_F(BuildMainTest, SaveThenLoadGivesTheSameRecords) {
    fs::path work = Copy(test::SharedSamples() / "award3" / "project");
    auto awards = Load(work);
    ASSERT_TRUE(awards);
    TTemplateData& data = awards->Items(0);
    // Changing project info must not change the record rows that are compared after reloading.
    data.Info.ProjectYear = 2024;
    auto before = Records(data);
    ASSERT_TRUE(FMain.SaveProject(data, *awards));
    auto again = Load(work);
    ASSERT_TRUE(again);
    EXPECT_TRUE(Records(again->Items(0)) == before);
    // The ask number in use also survives the round trip.
    EXPECT_EQ(again->UseXmAskno, awards->UseXmAskno);
}

// Default rows fill only the tables the project's data leaves without rows, so saving and
// reloading never adds them again.
TEST_F(BuildMainTest, DefaultRowsFillOnlyEmptyTablesAndNeverMultiply) {
    fs::path work = Copy(DemoProject());
    std::string dataXml = ReadFileBytes(work / "9" / "Data.xml");
    // Every paper row is removed, so the paper table is empty while the person table still has
    // rows.
    WriteFileAtomic(work / "9" / "Data.xml", std::regex_replace(dataXml, std::regex("<T_XM_PAPER_row[^>]*/>"), ""));
    WriteFileAtomic(work / "9" / "DefaultData.xml",
                    "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<Data>"
                    "<T_XM_PERSON><T_XM_PERSON_row WCR_ORDER=\"9\" WCR_NAME=\"default person\"/></T_XM_PERSON>"
                    "<T_XM_PAPER><T_XM_PAPER_row LW_ID=\"7\" LW_NAME=\"default paper\"/></T_XM_PAPER></Data>");
    auto awards = Load(work);
    ASSERT_TRUE(awards);
    auto first = Records(awards->Items(0));
    EXPECT_THAT(first, ::testing::Contains(::testing::HasSubstr("default paper")));
    EXPECT_THAT(first, ::testing::Not(::testing::Contains(::testing::HasSubstr("default person"))));
    // Three save-reload cycles would reveal default rows being added again on each load.
    for (int cycle = 1; cycle <= 3; ++cycle) {
        ASSERT_TRUE(FMain.SaveProject(awards->Items(0), *awards));
        awards = Load(work);
        ASSERT_TRUE(awards);
        auto records = Records(awards->Items(0));
        EXPECT_EQ(records.size(), first.size()) << "after save and reload " << cycle;
        EXPECT_EQ(std::count_if(records.begin(), records.end(),
                                [](const std::string& r) { return r.find("default paper") != std::string::npos; }),
                  1);
    }
}

// ApplyFormVisibility answers true only when it applies a new driving value. Applying the same
// XM_TYPE again, or a value it does not know, answers false. The tree table's FORMISVISIBLE column
// follows the form flags.
TEST_F(BuildMainTest, VisibilityFilterRunsOncePerDrivingValue) {
    auto awards = Load(Copy(DemoProject()));
    ASSERT_TRUE(awards);
    TTemplateData& data = awards->Items(0);
    auto visible = [&](const char* form) { return data.Forms.Find(form)->ISFormVisible; };
    auto treeRow = [&](const char* form) {
        TMemDataSet& rs = *data.DataSets.Find("T_TREE_SET")->RecordSet;
        rs.Locate("FORMNAME", form);
        return rs.FieldByName("FORMISVISIBLE").AsString();
    };
    EXPECT_TRUE(TBuildMain::ApplyFormVisibility(data));
    EXPECT_EQ(visible("T_XM_PAPER"), "Y");
    EXPECT_EQ(visible("T_XM_JJ"), "N");
    EXPECT_EQ(treeRow("T_XM_JJ"), "N");
    EXPECT_EQ(visible("TXSM"), "Y");
    EXPECT_EQ(data.Info.TreeFilterApplied, "Y");
    EXPECT_FALSE(TBuildMain::ApplyFormVisibility(data));

    TMemDataSet& base = *data.DataSets.Find("T_XM_BASEINFO")->RecordSet;
    base.First();
    base.Edit();
    // Switching XM_TYPE to another category swaps which of the paper and JJ forms is visible.
    base.FieldByName("XM_TYPE").SetAsString(Gbk("社会公益类"));
    base.Post();
    EXPECT_TRUE(TBuildMain::ApplyFormVisibility(data));
    EXPECT_EQ(visible("T_XM_PAPER"), "N");
    EXPECT_EQ(visible("T_XM_JJ"), "Y");
    EXPECT_EQ(treeRow("T_XM_PAPER"), "N");
    EXPECT_FALSE(TBuildMain::ApplyFormVisibility(data));

    base.Edit();
    base.FieldByName("XM_TYPE").SetAsString(Gbk("没有这一类"));
    base.Post();
    EXPECT_FALSE(TBuildMain::ApplyFormVisibility(data));
}

TEST_F(BuildMainTest, TemplateVersions) {
    fs::path work = Copy(DemoProject());
    EXPECT_EQ(FMain.ReadProjectTemplateVersion(work), "1.0.0");
    FMain.WriteProjectTemplateVersion(work, "1.0.1");
    EXPECT_EQ(FMain.ReadProjectTemplateVersion(work), "1.0.1");
    EXPECT_EQ(FMain.ReadTemplateVersion(work, "9"), "1.0.0");
    // A template folder that does not exist reads as an empty version and shows no message.
    EXPECT_EQ(FMain.ReadTemplateVersion(work, "8"), "");
    EXPECT_TRUE(FUi.Messages().empty());

    fs::path empty = FTemp / "empty" / "";
    // A folder with no project file reads as "-1". Writing to it shows the missing-project message
    // and then the load-error message.
    EXPECT_EQ(FMain.ReadProjectTemplateVersion(empty), "-1");
    FMain.WriteProjectTemplateVersion(empty, "2");
    EXPECT_THAT(FUi.Messages(),
                ElementsAre("提示|找不到指定的工程文件,请关闭应用程序后重新打开", "提示|加载文件出错！"));
}

TEST_F(BuildMainTest, TemplateUpgradeCopiesDefinitionsAndMarkedFilesOnly) {
    fs::path work = Copy(DemoProject());
    fs::path source = Copy(test::Demo() / "template", "source");
    WriteFileAtomic(source / "9" / "Event.xml", "new events");
    WriteFileAtomic(source / "9" / "填写说明.txt", "new instructions");
    std::string data = ReadFileBytes(work / "9" / "Data.xml");
    // The definition copy answers 1 and the update-file copy 0. Between them the events, the
    // instructions and the project file are replaced, while the project's Data.xml keeps its
    // bytes.
    EXPECT_EQ(FMain.CopyTemplateDefinitions(source, work, "9"), 1);
    EXPECT_EQ(FMain.CopyUpdateFiles(source, work, "9"), 0);
    EXPECT_EQ(ReadFileBytes(work / "9" / "Event.xml"), "new events");
    EXPECT_EQ(ReadFileBytes(work / "9" / "填写说明.txt"), "new instructions");
    EXPECT_EQ(ReadFileBytes(work / "9" / "Data.xml"), data);
    EXPECT_EQ(ReadFileBytes(work / "工程文件.xml"), ReadFileBytes(source / "工程文件.xml"));
}

TEST_F(BuildMainTest, ListsTemplatePackagesAndReadsTheirSummary) {
    fs::path folder = FTemp / "packages";
    fs::create_directories(folder);
    ASSERT_FALSE(TBuildDataFile().PackWorkFolder(Copy(DemoProject()), folder / "demo.MB").empty());
    WriteFileAtomic(folder / "other.mb", "not a package");
    WriteFileAtomic(folder / "project.dat", "");
    std::vector<fs::path> list;
    // The .mb extension matches in any letter case, and .dat files are skipped. The result order
    // is not guaranteed, which is why it is sorted before comparing.
    TBuildMain::ListTemplatePackages(folder, list);
    std::sort(list.begin(), list.end());
    EXPECT_THAT(list, ElementsAre(folder / "demo.MB", folder / "other.mb"));

    auto report = TBuildMain::ReadPackageSummary(folder / "demo.MB", FTemp / "scratch");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->ProjectName, Gbk("演示科学技术奖推荐书"));
    EXPECT_EQ(report->TemplateVersion, "1.0.0");
    // A non-package answers null, stays on disk, and leaves nothing in the scratch folder.
    EXPECT_FALSE(TBuildMain::ReadPackageSummary(folder / "other.mb", FTemp / "scratch"));
    EXPECT_TRUE(fs::exists(folder / "other.mb"));
    EXPECT_TRUE(fs::is_empty(FTemp / "scratch"));
}

TEST(BuildMainGuidTest, RegistryForm) {
    std::string a = TBuildMain::NewGuidText();
    // The GUID is in braces, in 8-4-4-4-12 groups of upper-case hex digits, and two calls give
    // different values.
    EXPECT_TRUE(std::regex_match(a, std::regex(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\})")));
    EXPECT_NE(a, TBuildMain::NewGuidText());
}

} // namespace
} // namespace vorax
