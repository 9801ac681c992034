/*
 * Checks TProjectChecker against the award3 sample loaded through the template analyzers. SetUp
 * reads the project file, the big-text data and the attachment data, and distributes the
 * attachment files into their lists. Each test changes records, forms, documents or attachment
 * limits before building a checker and calling Check. TRecordingChecker turns the script hooks
 * into counters and a settable Hint, so a test can see whether OnCheckBefore and OnCheckAfter
 * would run and what a script's Hint adds. Result text is GBK and is turned into UTF-8 with Utf8
 * before comparing.
 */
#include "forms/project_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/files.h"
#include "base/text.h"
#include "forms/project_checker.h"
#include "model/analyze_template_attachment.h"
#include "model/analyze_template_big_texts.h"
#include "model/analyze_template_data.h"
#include "model/save_template_data.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

namespace vorax {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

// The checker with the script side recorded: what OnCheckBefore leaves in Hint and whether OnCheckAfter ran.
class TRecordingChecker : public TProjectChecker {
public:
    using TProjectChecker::TProjectChecker;
    // OnCheckBefore is counted on every Check. OnCheckAfter is counted only when the check ends
    // without faults.
    void FireCheckBefore() override { ++Before; }
    void FireCheckAfter() override { ++After; }
    // The checker reads this as the script's Hint after OnCheckBefore; a test sets it directly.
    std::string Hint() const override { return ScriptHint; }
    int Before = 0, After = 0;
    std::string ScriptHint;
};

class ProjectCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto folder = test::SharedSamples() / "award3" / "project";
        Awards = TAnalyzeTemplateData::LoadProjectFile(ProjectFilePath(folder), folder, "");
        ASSERT_TRUE(Awards && !Awards->Empty());
        // Big texts are read from the same project's subfolder 3, so document forms are checked
        // against real entries.
        TAnalyzeTemplateBigTexts::ReadBigTexts(ReadFileBytes(folder / "3" / "BigTextData.xml"), Data().BigTexts);
        TAttachFiles files;
        TAnalyzeTemplateAttachment::ReadAttachFiles(ReadFileBytes(folder / "3" / "AttachmentData.xml"),
                                                    Data().AttachInfos, files);
        // Files read from AttachmentData.xml are assigned to their attachment lists only after the
        // attachment infos are loaded.
        TAnalyzeTemplateAttachment::DistributeAttachFiles(files, Data().AttachFileLists, Data().AttachInfos);
    }

    TTemplateData& Data() { return Awards->Items(0); }
    TMemDataSet& Records(const char* table) { return Data().Tables.Find(table)->RecordSet; }
    void SetValue(const char* table, int recNo, const char* field, const std::string& value) {
        // Moves to the record, opens it for edit, sets the field as a string and posts it. Posting
        // is what the checker then sees.
        Records(table).SetRecNo(recNo);
        Records(table).Edit();
        Records(table).FieldByName(field).SetAsString(value);
        Records(table).Post();
    }
    void AddDocuments() {
        // Adds one big-text entry for each of locations 4, 5 and 6 to supply the sample's missing
        // documents.
        for (const char* location : {"4", "5", "6"})
            Data().BigTexts.AddNew().LocationID = location;
    }
    // The sample with its three record faults and its missing documents put right.
    void Correct() {
        // Records 3, 4 and 5 are the ones whose email, ID card and phone fields fail in the
        // sample.
        SetValue("T_XM_PERSON", 3, "WCR_EMAIL", "wangjg@dhsw.example.com");
        SetValue("T_XM_PERSON", 4, "WCR_IDCARD", "320106198805210377");
        SetValue("T_XM_PERSON", 5, "WCR_TEL", "0571-86005566");
        AddDocuments();
    }

    test::TScopedScriptedUi Ui;
    std::unique_ptr<TTemplateAWards> Awards;
};

TEST_F(ProjectCheckTest, SampleGivesItsFaultsWithTheirSeparators) {
    TRecordingChecker checker(Data());
    const std::string text = Utf8(checker.Check().Text());
    // Forms without minimum rows add a separator even when their records pass (the benefit and
    // application forms here).
    EXPECT_EQ(text.substr(0, text.find(Utf8(Gbk("四、")))),
              "\n\r3.社会效益必须加入填写内容！\n\r3.科普作品及传播成效必须加入填写内容！\n\r"
              "3.工程概况及建设运行必须加入填写内容！\n\r\n\r");
    EXPECT_THAT(text, HasSubstr("四、主要完成人情况\r\n第3条记录：\r\n电子邮箱 邮件地址不正确\n\r第4条记录：\r\n"));
    EXPECT_THAT(text, HasSubstr("第5条记录：\r\n办公电话 填写格式不正确\n\r"));
    EXPECT_EQ(checker.Before, 1);
    // With faults found, OnCheckAfter does not run while OnCheckBefore ran once.
    EXPECT_EQ(checker.After, 0);
}

TEST_F(ProjectCheckTest, CorrectedSamplePassesAndFiresOnCheckAfter) {
    Correct();
    TRecordingChecker checker(Data());
    const TProjectCheckResult result = checker.Check();
    EXPECT_TRUE(result.Passed()) << Utf8(result.Text());
    EXPECT_EQ(Trim(result.Text()), "");
    EXPECT_EQ(checker.After, 1);
}

TEST_F(ProjectCheckTest, MinimumRowsDemandRecordsButDoNotCountThem) {
    Correct();
    // A minimum of 2 rows only demands that records exist: one valid record passes, and zero
    // records gives a single required message.
    Data().Forms.Find("T_XM_UNIT")->BL_MinRow = 2;
    while (Records("T_XM_UNIT").RecordCount() > 1)
        Records("T_XM_UNIT").Delete();
    TRecordingChecker withOne(Data());
    EXPECT_TRUE(withOne.Check().Passed()) << "a minimum of 2 is met by one valid record";
    Records("T_XM_UNIT").Delete();
    TRecordingChecker withNone(Data());
    const TProjectCheckResult none = withNone.Check();
    EXPECT_FALSE(none.Passed());
    EXPECT_EQ(Trim(Utf8(none.Text())), "五、主要完成单位情况必须填写");
}

TEST_F(ProjectCheckTest, ScriptHintEndsTheResultAndStopsOnCheckAfter) {
    Correct();
    TRecordingChecker checker(Data());
    checker.ScriptHint = Gbk("【经济效益】累计新增销售额应大于0\r\n");
    const std::string text = checker.Check().Text();
    // A non-blank Hint is appended after a \n\r separator as the final text and keeps OnCheckAfter
    // from running. The same checker is then reused with a whitespace-only Hint, which adds
    // nothing.
    EXPECT_THAT(Utf8(text), EndsWith("\n\r【经济效益】累计新增销售额应大于0\r\n"));
    EXPECT_EQ(checker.After, 0);
    checker.ScriptHint = "   ";
    EXPECT_TRUE(checker.Check().Passed()) << "a blank Hint adds nothing";
}

TEST_F(ProjectCheckTest, BigTextFormWithoutDefinitionIsAnErrorNotAPass) {
    Correct();
    TRecordingChecker checker(Data());
    // Removing the XMJJ form definition makes its big-text form an error. It is reported both in
    // the result text and as an error dialog.
    Data().Forms.Remove(Data().Forms.Find("XMJJ"));
    const TProjectCheckResult result = checker.Check();
    EXPECT_FALSE(result.Passed());
    EXPECT_THAT(Utf8(result.Text()), HasSubstr("二、项目简介form提交时没有找到！"));
    EXPECT_THAT(Ui.Messages(), ::testing::Contains("错误|二、项目简介form提交时没有找到！"));
}

TEST_F(ProjectCheckTest, AttachmentCountsJoinTheResult) {
    Correct();
    // With the limit at 0, the sample's files of this attachment type exceed it, and the limit
    // message joins the result.
    Data().AttachInfos.Find(Gbk("第三方评价证明"))->MaxNum = 0;
    TRecordingChecker checker(Data());
    EXPECT_THAT(Utf8(checker.Check().Text()), HasSubstr("附件类型第三方评价证明已经超过最大文件数量0\r\n"));
}

} // namespace
} // namespace vorax
