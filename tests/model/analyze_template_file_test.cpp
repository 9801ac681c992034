/*
 * Tests TAnalyzeTemplateFile::ReadMain, which reads a main document with Options and Files
 * sections into the Info and Files of a TTemplateData. MainXml builds that document with the two
 * sections in either order, and FileEntry builds one file element. The tests check ID parsing,
 * when file contents are loaded from the project folder, which malformed values throw TReadError,
 * and a round trip through TSaveTemplateDefaultData::WriteMain.
 */
#include "model/analyze_template_file.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "model/save_template_default_data.h"
#include "model/xml_io.h"
#include "model_test_util.h"

namespace vorax {
namespace {

using test::Gb2312Xml;

// With filesFirst set, Files comes before Options, which decides whether file contents are loaded.
std::string MainXml(const std::string& options, const std::string& files, bool filesFirst = false) {
    std::string o = "<Options>" + options + "</Options>";
    std::string f = "<Files>" + files + "</Files>";
    return Gb2312Xml("<Main>" + (filesFirst ? f + o : o + f) + "</Main>");
}

// Builds a file element with a fixed type, a fixed last time, and a path under folder 3. extra
// adds attributes such as ID.
std::string FileEntry(const std::string& name, const std::string& extra = "") {
    return "<File FileName=\"" + name + "\" FileType=\"" + Gbk("原始XML文件") + "\" FilePath=\"3\\" + name +
           "\" LastTime=\"2024-03-15 09:21:07\" " + extra + "/>";
}

TEST(AnalyzeTemplateFileTest, FileIdIsTrimmedAndEmptyIsZero) {
    TTemplateData data;
    // An ID of 7 padded with spaces reads as 7, and an empty ID reads as 0 rather than throwing.
    TAnalyzeTemplateFile::ReadMain(MainXml("", FileEntry("a.xml", "ID=\" 7 \"") + FileEntry("b.xml", "ID=\"\"")), data);
    ASSERT_EQ(data.Files.Count(), 2);
    EXPECT_EQ(data.Files[0].ID, 7);
    EXPECT_EQ(data.Files[1].ID, 0);
}

TEST(AnalyzeTemplateFileTest, ContentLoadsOnlyWhenOptionsComeFirst) {
    test::TTempFolder work;
    // DataTable.xml is created under folder 3 of the temporary folder, which becomes ProjectFolder
    // with a trailing slash.
    std::filesystem::create_directory(work / "3");
    WriteFileAtomic(work / "3" / "DataTable.xml", "<x/>");
    for (bool filesFirst : {false, true}) {
        TTemplateData data;
        data.ProjectFolder = PathToGbk(work.Path()) + "/";
        TAnalyzeTemplateFile::ReadMain(
            MainXml("<AwardName>3</AwardName>", FileEntry("DataTable.xml") + FileEntry("../../escape.xml"), filesFirst),
            data);
        // Content loads only when AwardName in Options is known before the files are reached; with
        // Files first it stays empty.
        EXPECT_EQ(data.Files[0].Content, filesFirst ? "" : "<x/>") << filesFirst;
        EXPECT_EQ(data.Files[1].Content, "") << "a name leaving the folder is never read";
    }
}

struct TBadMain {
    const char* Name;
    std::string Xml;
};

class BadMainTest : public ::testing::TestWithParam<TBadMain> {};

TEST_P(BadMainTest, ThrowsReadError) {
    TTemplateData data;
    EXPECT_THROW(TAnalyzeTemplateFile::ReadMain(GetParam().Xml, data), TReadError);
}

// Each case is named after its fault: an empty or invalid date, a non-boolean flag, an empty or
// non-integer number, a file without LastTime, and a non-numeric file ID. The lambda turns that
// name into the test name.
INSTANTIATE_TEST_SUITE_P(Main, BadMainTest,
                         ::testing::Values(TBadMain{"EmptyDate", MainXml("<TemplateLastTime/>", "")},
                                           TBadMain{"BadDate",
                                                    MainXml("<TemplateLastTime>2024-13-01</TemplateLastTime>", "")},
                                           TBadMain{"BadBool", MainXml("<IsCheckPro>maybe</IsCheckPro>", "")},
                                           TBadMain{"EmptyInt", MainXml("<BreakPointNum></BreakPointNum>", "")},
                                           TBadMain{"BadInt", MainXml("<AttachNo>3a</AttachNo>", "")},
                                           TBadMain{"FileWithoutLastTime", MainXml("", "<File FileName=\"a\"/>")},
                                           TBadMain{"BadFileId", MainXml("", FileEntry("a", "ID=\"x\""))}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(AnalyzeTemplateFileTest, MainRoundTripKeepsInfoAndFilesButDropsUnknownOptions) {
    TTemplateData data;
    // Options include an unknown NewerOption and a date without zero padding. File b has a padded
    // Memo and comes before file a.
    TAnalyzeTemplateFile::ReadMain(
        MainXml("<AwardName>3</AwardName><Memo>" + Gbk("李镕") +
                    "</Memo><TemplateLastTime>2024-3-5 9:30:07</TemplateLastTime><IsCheckPro>True</IsCheckPro>"
                    "<BreakPointNum>12</BreakPointNum><NewerOption>x</NewerOption><V_CODENAME>T_A</V_CODENAME>",
                FileEntry("b.xml", "ID=\"2\" Memo=\" m \" IsUpdateCopy=\"Y\"") + FileEntry("a.xml", "ID=\"1\"")),
        data);
    test::TTempFolder folder;
    TSaveTemplateDefaultData::WriteMain(folder / "main.xml", data);
    std::string written = ReadFileBytes(folder / "main.xml");
    // The written file must declare GB2312 and must not contain the unknown option.
    EXPECT_TRUE(StartsWith(written, "<?xml version=\"1.0\" encoding=\"GB2312\"?>"));
    EXPECT_EQ(written.find("NewerOption"), std::string::npos);
    TTemplateData again;
    TAnalyzeTemplateFile::ReadMain(written, again);
    EXPECT_EQ(again.Info.Memo, Gbk("李镕"));
    EXPECT_EQ(again.Info.V_CODENAME, "T_A");
    EXPECT_EQ(FormatDateTime(again.Info.TemplateLastTime), "2024-03-05 09:30:07");
    EXPECT_TRUE(again.Info.IsCheckPro);
    EXPECT_EQ(again.Info.BreakPointNum, 12);
    ASSERT_EQ(again.Files.Count(), 2);
    // Files keep their order, b before a. The file Memo comes back trimmed, and LastTime survives
    // unchanged.
    EXPECT_EQ(again.Files[0].FileName, "b.xml");
    EXPECT_EQ(again.Files[0].Memo, "m");
    EXPECT_EQ(again.Files[0].IsUpdateCopy, "Y");
    EXPECT_EQ(again.Files[0].LastTime, data.Files[0].LastTime);
    EXPECT_EQ(again.Files[1].ID, 1);
    // A main file without a template version gives an empty string.
    EXPECT_EQ(TAnalyzeTemplateFile::ReadMainTemplateVersion(written), "");
}

} // namespace
} // namespace vorax
