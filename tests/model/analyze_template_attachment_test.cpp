/*
 * Tests how attachment metadata is read. Type definitions come from AttachOptions elements, and
 * file entries are sorted into one list per type. Files written by the save side are read back and
 * distributed again, and values from the server's attachment list are parsed. Distribution always
 * empties the scratch collection passed to it, so a file either lands in a type's list or is
 * dropped.
 */
#include "model/analyze_template_attachment.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "model/save_template_attachment.h"
#include "model/xml_io.h"
#include "model_test_util.h"

namespace vorax {
namespace {

using test::Gb2312Xml;

TEST(AnalyzeTemplateAttachmentTest, AttachmentTypes) {
    TAttachInfos infos;
    // Every child of every AttachOptions element becomes a type, while elements under Other are
    // skipped. That gives three types: A, B and D.
    TAnalyzeTemplateAttachment::ReadAttachTypes(
        Gb2312Xml("<Attachment><AttachOptions>"
                  "<A AttachTypeGuid=\" {G1} \" AttachName=\" " +
                  Gbk("证书") +
                  " \" AttachID=\" 7 \" MaxNum=\" \" MinNum=\" 2 \" FileSize=\"\" FormName=\" F \"/>"
                  "<B AttachTypeGuid=\"  \"/>"
                  "</AttachOptions><Other><C AttachName=\"ignored\"/></Other>"
                  "<AttachOptions><D AttachName=\"second\"/></AttachOptions></Attachment>"),
        infos);
    ASSERT_EQ(infos.Count(), 3);
    // A GUID with content is kept with its spaces, while a blank one reads as "". Names, IDs and
    // numbers are trimmed, and a blank number reads as 0.
    EXPECT_EQ(infos[0].AttachTypeGuid, " {G1} ");
    EXPECT_EQ(infos[0].AttachName, Gbk("证书"));
    EXPECT_EQ(infos[0].AttachID, "7");
    EXPECT_EQ(infos[0].MaxNum, 0);
    EXPECT_EQ(infos[0].MinNum, 2);
    EXPECT_EQ(infos[0].FileSize, 0);
    EXPECT_EQ(infos[0].FormName, "F");
    EXPECT_EQ(infos[1].AttachTypeGuid, "");
    EXPECT_EQ(infos[2].AttachName, "second");
    // A number that is not a whole integer, such as "x", "1.5" or "10k", must throw TReadError.
    for (const char* bad : {"MaxNum=\"x\"", "MinNum=\"1.5\"", "FileSize=\"10k\""}) {
        TAttachInfos more;
        EXPECT_THROW(TAnalyzeTemplateAttachment::ReadAttachTypes(
                         Gb2312Xml(std::string("<A><AttachOptions><T ") + bad + "/></AttachOptions></A>"), more),
                     TReadError)
            << bad;
    }
}

struct TFileSpec {
    std::string AttachID;
    int ID;
    std::string FileName;
};
struct TDistributeCase {
    const char* Name;
    std::vector<std::pair<std::string, std::string>> Types; // AttachName, AttachID
    std::vector<TFileSpec> Files;
    // Expected lists in type order. Each is the type name, then each file name followed by ",", or
    // by "?," when the file's AttachName was not set to the type's name.
    std::vector<std::string> Lists; // "AttachName:file,file"
};

class DistributeTest : public ::testing::TestWithParam<TDistributeCase> {};

// A file goes to the first type whose AttachID matches exactly. Within a list files are sorted by
// ID, and equal IDs keep their input order. IDs of 0 or below and unmatched files are dropped.
TEST_P(DistributeTest, FilesGoToTheirTypeInIdOrder) {
    const TDistributeCase& c = GetParam();
    TAttachInfos infos;
    for (const auto& [name, id] : c.Types) {
        TAttachInfo& info = infos.AddNew();
        info.AttachName = name;
        info.AttachID = id;
    }
    TAttachFiles scratch;
    for (const TFileSpec& spec : c.Files) {
        TAttachFile& file = scratch.AddNew();
        file.AttachID = spec.AttachID;
        file.ID = spec.ID;
        file.FileName = spec.FileName;
    }
    TAttachFileLists lists;
    TAnalyzeTemplateAttachment::DistributeAttachFiles(scratch, lists, infos);
    EXPECT_TRUE(scratch.Empty());
    std::vector<std::string> got;
    for (const auto& list : lists) {
        std::string text = list->AttachName + ":";
        for (const auto& file : *list)
            text += file->FileName + (file->AttachName == list->AttachName ? "," : "?,");
        got.push_back(text);
    }
    EXPECT_EQ(got, c.Lists);
}

INSTANTIATE_TEST_SUITE_P(
    AttachmentData, DistributeTest,
    ::testing::Values(
        TDistributeCase{"IdOrder", {{"A", "1"}}, {{"1", 3, "c"}, {"1", 1, "a"}, {"1", 2, "b"}}, {"A:a,b,c,"}},
        TDistributeCase{"IdZeroOrBelowIsNeverPlaced",
                        {{"A", "1"}},
                        {{"1", 0, "zero"}, {"1", -2, "minus"}, {"1", 1, "a"}},
                        {"A:a,"}},
        TDistributeCase{
            "EqualIdsKeepFileOrder", {{"A", "1"}}, {{"1", 2, "x"}, {"1", 2, "y"}, {"1", 1, "w"}}, {"A:w,x,y,"}},
        TDistributeCase{"TypesPerIdInterleaved",
                        {{"B", "2"}, {"A", "1"}},
                        {{"1", 2, "a2"}, {"2", 9, "b9"}, {"1", 1, "a1"}, {"2", 3, "b3"}, {"3", 1, "lost"}},
                        {"B:b3,b9,", "A:a1,a2,"}},
        TDistributeCase{"SameAttachIdFillsOnlyTheFirstType", {{"A", "1"}, {"B", "1"}}, {{"1", 1, "a"}}, {"A:a,", "B:"}},
        TDistributeCase{"AttachIdComparedExactly", {{"A", "x"}}, {{"X", 1, "upper"}, {"x", 2, "lower"}}, {"A:lower,"}},
        TDistributeCase{"NoTypesDropsEverything", {}, {{"1", 1, "a"}}, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(AnalyzeTemplateAttachmentTest, LocalIndexRoundTripAndEmptyNamesTakeTheTypeName) {
    TAttachInfos infos;
    TAttachInfo& info = infos.AddNew();
    info.AttachName = Gbk("论文");
    info.AttachID = "5";
    TAttachFileLists lists;
    TAttachFiles& list = lists.AddNew();
    TAttachFile& file = list.AddNew();
    file.ID = 2;
    // The name holds quotes, an ampersand and angle brackets, so the written XML must escape them
    // and reading must restore them.
    file.FileName = Gbk("论文 \"A&B\" <1>.pdf");
    file.FileType = "pdf";
    // The time of day is added as a fraction of a day: (10*3600 + 22*60 + 33) / 86400 gives
    // 10:22:33.
    file.LastTime = EncodeDate(2024, 3, 15) + (10 * 3600 + 22 * 60 + 33) / 86400.0;
    file.Memo = "line1\r\nline2";
    file.FileSize = 123456;
    file.AttachID = "5";
    file.FileGuid = "{F}";
    file.MD5 = "0123456789ABCDEF0123456789ABCDEF";
    test::TTempFolder folder;
    TSaveTemplateAttachMent::WriteAttachmentData(folder / "AttachmentData.xml", lists);
    TAttachFiles scratch;
    // Reading fills scratch with the raw entries; distributing then sorts them into the per-type
    // lists checked below.
    TAnalyzeTemplateAttachment::ReadAttachFiles(ReadFileBytes(folder / "AttachmentData.xml"), infos, scratch);
    TAttachFileLists again;
    TAnalyzeTemplateAttachment::DistributeAttachFiles(scratch, again, infos);
    ASSERT_EQ(again.Count(), 1);
    ASSERT_EQ(again[0].Count(), 1);
    const TAttachFile& read = again[0][0];
    EXPECT_EQ(read.FileName, file.FileName);
    EXPECT_EQ(FormatDateTime(read.LastTime), "2024-03-15 10:22:33");
    EXPECT_EQ(read.Memo, file.Memo);
    EXPECT_EQ(read.FileSize, file.FileSize);
    EXPECT_EQ(read.ID, 2);
    EXPECT_EQ(read.AttachName, Gbk("论文")) << "empty in the file";
    EXPECT_EQ(read.FileGuid, "{F}");
    EXPECT_EQ(read.MD5, file.MD5);
}

struct TServerCase {
    const char* Fields;
    bool Fails;
    const char* LastTime; // date-time text when read
    int ID;
};

TEST(AnalyzeTemplateAttachmentTest, ServerListValues) {
    // Parsing rules shown by the cases. An empty or "null" updatedate gives the zero date
    // 1899-12-30, and only the date part is kept, with trailing text ignored. Upper-case tag names
    // are accepted. A dotted date, a "null" scsort and a size with units all throw.
    const TServerCase cases[] = {
        {"<updatedate>null</updatedate><scsort>1</scsort>", false, "1899-12-30 00:00:00", 1},
        {"<updatedate></updatedate><scsort> 3 </scsort>", false, "1899-12-30 00:00:00", 3},
        {"<UPDATEDATE>2024-03-15 10:22:33.0</UPDATEDATE><SCSORT>2</SCSORT>", false, "2024-03-15 00:00:00", 2},
        {"<updatedate>2024/03/15xyz</updatedate><scsort>1</scsort>", false, "2024-03-15 00:00:00", 1},
        {"<updatedate>15.03.2024</updatedate><scsort>1</scsort>", true, "", 0},
        {"<updatedate>null</updatedate><scsort>null</scsort>", true, "", 0},
        {"<scsort>1</scsort><scfilesize>12 KB</scfilesize>", true, "", 0},
    };
    for (const TServerCase& c : cases) {
        TAttachInfos infos;
        // rwdocguid G matches this type's AttachID, so every parsed entry lands in lists[0].
        infos.AddNew().AttachID = "G";
        TAttachFileLists lists;
        std::string xml = Gb2312Xml(std::string("<list><item><rwdocguid>G</rwdocguid>") + c.Fields + "</item></list>");
        if (c.Fails) {
            EXPECT_THROW(TAnalyzeTemplateAttachment::ReadServerAttachList(xml, lists, infos), TReadError) << c.Fields;
            continue;
        }
        TAnalyzeTemplateAttachment::ReadServerAttachList(xml, lists, infos);
        ASSERT_EQ(lists[0].Count(), 1) << c.Fields;
        EXPECT_EQ(FormatDateTime(lists[0][0].LastTime), c.LastTime) << c.Fields;
        EXPECT_EQ(lists[0][0].ID, c.ID) << c.Fields;
    }
}

} // namespace
} // namespace vorax
