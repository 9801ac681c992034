// The independently written sample project read end to end.
#include "model/analyze_template_data.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "model/analyze_template_attachment.h"
#include "model/analyze_template_big_texts.h"
#include "model/save_template_data.h"
#include "model_test_util.h"

namespace vorax {
namespace {

using test::Award3;
using test::ReadSample;

// Loads the sample project once for the whole suite and shares it through the static Awards. It
// then reads attachment data and big texts from their own sample files into the first award's
// data.
class SampleProjectTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::filesystem::path work = Award3() / "project";
        // LoadProjectFile returns an owning pointer, and release hands it to the raw static, which
        // TearDownTestSuite deletes. With an empty award code the project's one award is loaded.
        Awards = TAnalyzeTemplateData::LoadProjectFile(ProjectFilePath(work), work, "").release();
        ASSERT_EQ(Awards->Count(), 1);
        TTemplateData& data = (*Awards)[0];
        TAttachFiles scratch;
        // Attachment files are first read into a scratch list. DistributeAttachFiles then splits
        // them into per-type lists that follow AttachInfos.
        TAnalyzeTemplateAttachment::ReadAttachFiles(ReadSample("project/3/AttachmentData.xml"), data.AttachInfos,
                                                    scratch);
        TAnalyzeTemplateAttachment::DistributeAttachFiles(scratch, data.AttachFileLists, data.AttachInfos);
        TAnalyzeTemplateBigTexts::ReadBigTexts(ReadSample("project/3/BigTextData.xml"), data.BigTexts);
    }
    static void TearDownTestSuite() { delete Awards; }
    static TTemplateData& Data() { return (*Awards)[0]; }
    // Returns the record count of the named data set, or -1 when the entry is missing or has no
    // record set. The -1 lets a test tell an absent table from an empty one.
    static int Rows(const char* table) {
        TTemplateDataSet* entry = Data().DataSets.Find(table);
        return entry && entry->RecordSet ? entry->RecordSet->RecordCount() : -1;
    }
    // An inline static, so setup and every test share one loaded project. It stays null until
    // SetUpTestSuite runs.
    static inline TTemplateAWards* Awards = nullptr;
};

TEST_F(SampleProjectTest, ProjectFileAndOptions) {
    EXPECT_EQ(Awards->ProjectName, Gbk("2024年度省科学技术进步奖推荐书"));
    EXPECT_EQ(Awards->UseAward, "3");
    EXPECT_EQ(Awards->UseXmAskno, "20241036030027");
    EXPECT_EQ(Awards->UseTempGuid, "{C4A9E2F1-6D38-4B7A-8E05-1F9B3D7C2A64}");
    EXPECT_EQ(Awards->XMGUID, "");
    // Info fields come from the award's main file. Files stay in file order: index 6 is Data.xml
    // with ID 7, and only XML files get Content.
    const TTemplateInfo& info = Data().Info;
    EXPECT_EQ(info.AwardName, "3");
    EXPECT_EQ(info.AwardCaption, Gbk("省科学技术进步奖"));
    EXPECT_EQ(FormatDateTime(info.TemplateLastTime), "2024-03-15 09:30:00");
    EXPECT_FALSE(info.IsCheckPro);
    EXPECT_EQ(info.AttachNo, 30);
    EXPECT_EQ(info.V_COLUMNNAME, "KT_NAME");
    EXPECT_EQ(info.CheckCode, "7Q3K9D");
    ASSERT_EQ(Data().Files.Count(), 13);
    EXPECT_EQ(Data().Files[6].FileName, "Data.xml");
    EXPECT_EQ(Data().Files[6].ID, 7);
    EXPECT_FALSE(Data().Files[0].Content.empty());
    EXPECT_TRUE(Data().Files[9].Content.empty()) << "commit1.txt is no XML file";
    EXPECT_EQ(Data().Files[9].IsUpdateCopy, "Y");
}

// The 11 tables define 123 columns in total. Definitions and fields can differ: XM_ENGNAME is
// defined but gets no field.
TEST_F(SampleProjectTest, Definitions) {
    ASSERT_EQ(Data().Tables.Count(), 11);
    int columns = 0;
    for (const auto& table : Data().Tables)
        columns += table->Columns.Count();
    EXPECT_EQ(columns, 123);
    TTemplateTable* base = Data().Tables.Find("t_xm_baseinfo");
    ASSERT_NE(base, nullptr);
    EXPECT_NE(base->Columns.Find("XM_ENGNAME"), nullptr);
    EXPECT_EQ(base->RecordSet.FindField("XM_ENGNAME"), nullptr) << "VARCHAR makes no field";
    // Field sizes follow the column definitions, for example 1000 for XM_KEYWORDS and 60000 for
    // WCR_PHOTO. Table lookup matches without case.
    EXPECT_EQ(base->RecordSet.FieldByName("XM_KEYWORDS").Size(), 1000);
    EXPECT_EQ(Data().Tables.Find("T_ATTACHMENT")->TableID, 0);
    EXPECT_EQ(Data().Tables.Find("T_XM_PERSON")->RecordSet.FieldByName("WCR_PHOTO").Size(), 60000);

    // Seven code tables are loaded. Lookups and Locate work on GBK text, and the integer type of
    // BM_YEARS carries over to its field.
    ASSERT_EQ(Data().Codes.Count(), 7);
    EXPECT_EQ(Data().Codes.Find("T_XK_MAJORCODE")->RecordSet.RecordCount(), 95);
    TMemDataSet& units = Data().Codes.Find("T_TJDW")->RecordSet;
    EXPECT_TRUE(units.Locate("ST_CHDESCR", Gbk("省有色金属镕铸行业协会")));
    TMemDataSet& secrets = Data().Codes.Find("T_MJ")->RecordSet;
    EXPECT_EQ(secrets.FieldByName("BM_YEARS").DataType(), TFieldType::Integer);
    EXPECT_EQ(secrets.UpdateStatus(), TUpdateStatus::Inserted) << "UpdateStatus=\"0\" in the file is skipped";
    EXPECT_EQ(Data().Codes.Find("T_JZ_XMTYPE")->Columns[0].Size, 0);

    // The 18 forms are in file order. The person form takes its image control and row limit from
    // the file, and WordLocation 3 maps to KGPJ, whose caption keeps a trailing space.
    ASSERT_EQ(Data().Forms.Count(), 18);
    EXPECT_EQ(Data().Forms[0].FormName, "TXSM");
    TTemplateForm* person = Data().Forms.Find("t_xm_person");
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(person->ImgControlName, "phWCR_PHOTO");
    EXPECT_EQ(person->BL_MaxRow, 15);
    EXPECT_EQ(Data().Forms.FindByWordLocation("3")->FormName, "KGPJ");
    EXPECT_EQ(Data().Forms.Find("KGPJ")->Caption, Gbk("2.客观评价 "));
    EXPECT_EQ(Data().Forms.Find("T_XM_UNIT")->FormHeight, 0);

    // Fifteen events and seven attachment types are loaded. A missing MaxNum reads as 0, and
    // FileType is kept as written, spaces included.
    EXPECT_EQ(Data().Events.Count(), 15);
    ASSERT_EQ(Data().AttachInfos.Count(), 7);
    EXPECT_EQ(Data().AttachInfos.Find(Gbk("其他证明材料"))->MaxNum, 0);
    EXPECT_EQ(Data().AttachInfos[4].FileType, "pdf, jpg");
}

TEST_F(SampleProjectTest, RecordsPerTable) {
    // Expected record counts per table, as stored in the sample project's data file.
    EXPECT_EQ(Rows("T_XM_PERSON"), 7);
    EXPECT_EQ(Rows("T_XM_UNIT"), 3);
    EXPECT_EQ(Rows("T_XM_PAPER"), 5);
    EXPECT_EQ(Rows("T_XM_IPR"), 5);
    EXPECT_EQ(Rows("T_XM_APPLY"), 4);
    EXPECT_EQ(Rows("T_XM_BENEFIT"), 1);
    EXPECT_EQ(Rows("T_TREE_SET"), 6);
    EXPECT_EQ(Rows("T_YJ_RECOMADV"), 1);
    EXPECT_EQ(Rows("T_ATTACHMENT"), 8);
    EXPECT_EQ(Rows("T_XM_BASEINFO"), 1);
    // The 12 default data sets include T_XM_OLDTABLE, which has no record set, and T_TREE_SET,
    // whose TableName keeps the lower case written in the file.
    EXPECT_EQ(Data().DefaultDataSets.Count(), 12);
    TTemplateDataSet* old = Data().DefaultDataSets.Find("T_XM_OLDTABLE");
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->RecordSet, nullptr);
    EXPECT_EQ(Data().DefaultDataSets.Find("T_TREE_SET")->TableName, "t_tree_set");

    TMemDataSet& persons = *Data().DataSets.Find("T_XM_PERSON")->RecordSet;
    ASSERT_TRUE(persons.Locate("WCR_NAME", Gbk("李镕")));
    EXPECT_EQ(persons.FieldByName("WCR_BIRTHDAY").DataType(), TFieldType::Date);
    persons.First();
    // Multi-line text comes back with LF only and no CR. The photo field holds more than 1000
    // bytes.
    EXPECT_NE(persons.FieldByName("WCR_CONTRIBUTION").AsString().find('\n'), std::string::npos);
    EXPECT_EQ(persons.FieldByName("WCR_CONTRIBUTION").AsString().find('\r'), std::string::npos);
    EXPECT_GT(persons.FieldByName("WCR_PHOTO").AsString().size(), 1000u);
    TMemDataSet& base = *Data().DataSets.Find("T_XM_BASEINFO")->RecordSet;
    EXPECT_EQ(base.FieldByName("XM_YEAR").AsInteger(), 2024);
    EXPECT_EQ(base.FieldByName("KT_NAME").AsString(), Gbk("技术开发类"));
    TMemDataSet& papers = *Data().DataSets.Find("T_XM_PAPER")->RecordSet;
    int emptyImpact = 0;
    // IsNull gives a bool, which counts as 0 or 1 when summed; two papers have no impact value.
    for (papers.First(); !papers.Eof(); papers.Next())
        emptyImpact += papers.FieldByName("LW_IMPACT").IsNull();
    EXPECT_EQ(emptyImpact, 2);
}

TEST_F(SampleProjectTest, AttachmentsAndBigTexts) {
    const TAttachFileLists& lists = Data().AttachFileLists;
    // The lists follow AttachInfos order and hold 2, 3, 1, 1, 1, 0 and 0 files. The second list's
    // third file has ID 3.
    ASSERT_EQ(lists.Count(), 7);
    std::vector<int> perType;
    for (const auto& list : lists)
        perType.push_back(list->Count());
    EXPECT_EQ(perType, (std::vector<int>{2, 3, 1, 1, 1, 0, 0}));
    EXPECT_EQ(lists[1].AttachName, Gbk("应用证明"));
    EXPECT_EQ(lists[1][2].FileName, Gbk("滨海水务应用证明.jpg"));
    EXPECT_EQ(lists[1][2].ID, 3);
    ASSERT_EQ(Data().BigTexts.Count(), 3);
    EXPECT_EQ(Data().BigTexts.Find("3")->Memo, Gbk("2.客观评价 "));
    EXPECT_EQ(Data().BigTexts[1].FileSize, 12253);
}

// The shipped template has no records, yet every table gets a data set in table order that points
// at its table and is open and empty.
TEST(SampleTemplateTest, ShippedPackageReadsAsEmptyProject) {
    std::filesystem::path work = Award3() / "template";
    auto awards = TAnalyzeTemplateData::LoadProjectFile(ProjectFilePath(work), work, "3");
    ASSERT_EQ(awards->Count(), 1);
    TTemplateData& data = (*awards)[0];
    EXPECT_EQ(data.Files[6].ID, 7) << "ID=\" 7 \"";
    ASSERT_EQ(data.DataSets.Count(), data.Tables.Count());
    for (int i = 0; i < data.Tables.Count(); ++i) {
        EXPECT_EQ(data.DataSets[i].Table, &data.Tables[i]);
        EXPECT_TRUE(data.DataSets[i].RecordSet->Active());
        EXPECT_TRUE(data.DataSets[i].RecordSet->IsEmpty());
    }
    std::vector<std::string> awardList;
    // ReadProjectSummary returns the project name and a version string, and fills awardList with
    // code=caption pairs.
    std::vector<std::string> summary = TAnalyzeTemplateData::ReadProjectSummary(ProjectFilePath(work), awardList);
    EXPECT_EQ(summary, (std::vector<std::string>{Gbk("2024年度省科学技术进步奖推荐书"), "1.2.7"}));
    EXPECT_EQ(awardList, (std::vector<std::string>{Gbk("3=省科学技术进步奖")}));
}

// Only award 3 exists in the template, so code 4 gives an empty list rather than an error.
TEST(SampleTemplateTest, AwardCodeOtherThanTheEntriesLoadsNothing) {
    std::filesystem::path work = Award3() / "template";
    EXPECT_EQ(TAnalyzeTemplateData::LoadProjectFile(ProjectFilePath(work), work, "4")->Count(), 0);
}

TEST(SampleServerTest, AnswersReadIntoTheModel) {
    std::filesystem::path work = Award3() / "project";
    auto awards = TAnalyzeTemplateData::LoadProjectFile(ProjectFilePath(work), work, "");
    TTemplateData& data = (*awards)[0];
    // Status flags keep their letters as given, including a lower-case n. The incomplete answer
    // gives five flags instead of six.
    EXPECT_EQ(TAnalyzeTemplateBigTexts::ReadProjectStatus(ReadSample("server/getxmstate.action.xml")),
              (std::vector<std::string>{"Y", "N", "N", "N", "n", "Y"}));
    EXPECT_EQ(TAnalyzeTemplateBigTexts::ReadProjectStatus(ReadSample("server/getxmstate.action.incomplete.xml")).size(),
              5u);

    // Reading the PDF list leaves 4 big texts with file names and dates. The entry without a file
    // name is assigned to a form by the rule in the assertion message.
    TAnalyzeTemplateBigTexts::AnalyzePdfURLS(ReadSample("server/getxmpdflist.action.xml"), data);
    ASSERT_EQ(data.BigTexts.Count(), 4);
    EXPECT_EQ(data.BigTexts[0].FormName, "XMJJ");
    EXPECT_EQ(data.BigTexts[0].FileName, Gbk("项目简介.pdf"));
    EXPECT_EQ(FormatDateTime(data.BigTexts[0].LastTime), "2024-05-20 00:00:00");
    EXPECT_EQ(data.BigTexts[3].FileName, "");
    EXPECT_EQ(data.BigTexts[3].FormName, "TXSM") << "first form without WordLocation";

    // After the server attachment list is read, the lists hold 8 files in total.
    // FindByAttachIDAndID looks a file up by its attachment type id and its file id, both as
    // strings.
    TAnalyzeTemplateAttachment::ReadServerAttachList(ReadSample("server/getattachlist.action.xml"),
                                                     data.AttachFileLists, data.AttachInfos);
    int total = 0;
    for (const auto& list : data.AttachFileLists)
        total += list->Count();
    EXPECT_EQ(total, 8) << "the file of type 9 is dropped";
    const TAttachFiles& proofs = data.AttachFileLists[1];
    ASSERT_EQ(proofs.Count(), 3);
    EXPECT_EQ(proofs[0].ID, 1);
    EXPECT_EQ(proofs[2].ID, 3);
    EXPECT_EQ(proofs[0].AttachName, Gbk("应用证明"));
    EXPECT_NE(proofs.FindByAttachIDAndID("2", "3"), nullptr);
}

} // namespace
} // namespace vorax
