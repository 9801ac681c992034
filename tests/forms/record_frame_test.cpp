/*
 * Tests the record operations of TRecordFrame through TTestFrame on a fixture table: adding within
 * the form's row limit, the sort-number rule, entering and leaving edit state, deleting with
 * confirmation, checking and posting, and duplicate sort numbers. Each test builds a fixture,
 * wraps a frame around it and drives the frame's methods. It then reads the records back through
 * the fixture and the frame's hook flags. Messages are captured by the scripted UI as
 * "caption|text", and queued answers stand in for the user's reply to a confirmation.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "forms/record_fixture.h"
#include "support/scripted_ui.h"

namespace vorax::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// SORT is the integer sort column; NAME is required, so an empty name is a finding.
const std::vector<TColumnDef> kSortedColumns = {{"SORT", TFieldType::Integer, true},
                                                {"NAME", TFieldType::Text, false, true}};

struct TAddCase {
    const char* FormType;
    int MaxRows;
    int Records;
    bool Added;
    const char* Message; // caption|text, "" for none
};

class AddRecordLimit : public ::testing::TestWithParam<TAddCase> {};

// The limit counts the records of the record set; a refusal speaks only for limits above 1.
TEST_P(AddRecordLimit, AddsWithinTheFormsMaximum) {
    const TAddCase& c = GetParam();
    TRecordFixture fixture(c.FormType, c.MaxRows, kSortedColumns);
    // Preloads the records numbered 1..Records before the frame is built.
    for (int i = 1; i <= c.Records; ++i)
        fixture.AddRows({{std::to_string(i), "n"}});
    TTestFrame frame(fixture);
    TScopedScriptedUi ui;

    EXPECT_EQ(frame.AddRecord(), c.Added);

    EXPECT_EQ(fixture.Records().RecordCount(), c.Records + (c.Added ? 1 : 0));
    if (std::string(c.Message).empty())
        EXPECT_THAT(ui.Messages(), IsEmpty());
    else
        EXPECT_THAT(ui.Messages(), ElementsAre(c.Message));
}

// At the limit a refusal carries a notice only when the limit is above 1; a limit of 0 or 1
// refuses silently whatever the form kind. Below the limit, as with 2 of 3 or 5 of 20, one record
// is added.
INSTANTIATE_TEST_SUITE_P(Cases, AddRecordLimit,
                         ::testing::Values(TAddCase{"多行自由", 3, 3, false, "提示|最多只允许填写 3 行"},
                                           TAddCase{"多行自由", 3, 2, true, ""}, TAddCase{"多行自由", 0, 0, false, ""},
                                           TAddCase{"多行自由", 1, 1, false, ""}, TAddCase{"单行自由", 1, 1, false, ""},
                                           TAddCase{"论著多行", 2, 2, false, "提示|最多只允许填写 2 行"},
                                           TAddCase{"多行列表", 20, 5, true, ""}));

TEST(RecordFrame, SingleRecordFormGetsItsRecordWhenEditingBeginsAndRefusesASecondSilently) {
    TRecordFixture fixture("单行自由", 1, {{"NAME"}});
    TTestFrame frame(fixture);
    TScopedScriptedUi ui;

    // Entering edit state on an empty single-row form creates its one record and turns on
    // automatic editing and editable columns.
    frame.SetEditState(true);
    EXPECT_EQ(fixture.Records().RecordCount(), 1);
    EXPECT_TRUE(frame.AutoEdit);
    EXPECT_TRUE(frame.ColumnsEditable);
    EXPECT_TRUE(frame.EditState());

    // The second record is refused with no notice.
    EXPECT_FALSE(frame.AddRecord());
    EXPECT_EQ(fixture.Records().RecordCount(), 1);
    EXPECT_THAT(ui.Messages(), IsEmpty());
}

TEST(RecordFrame, ManyRowFormStartsEmptyAndNumbersEachNewRecordAfterTheLargest) {
    TRecordFixture fixture("多行自由", 10, kSortedColumns);
    TTestFrame frame(fixture);
    frame.SetEditState(true);
    // A many-row form gets no record when editing begins.
    EXPECT_TRUE(fixture.Records().IsEmpty());

    // With sort numbers 4, null and -7, the new record gets the largest plus one: 4+1 = 5. The
    // null and the negative number do not count against it.
    fixture.AddRows({{"4", "a"}, {"", "b"}, {"-7", "c"}});
    ASSERT_TRUE(frame.AddRecord());
    EXPECT_THAT(fixture.Column("SORT"), ElementsAre("4", "", "-7", "5"));
    // The cursor lands on the new record, which is already posted.
    EXPECT_EQ(fixture.Records().RecNo(), 4);
    EXPECT_EQ(fixture.Records().State(), TDataSetState::Browse);
}

struct TNoSortCase {
    const char* FormType;
    bool Added;
};
class AddWithoutSortColumn : public ::testing::TestWithParam<TNoSortCase> {};

// Only the many-row free form and the publication form refuse without a sort column; the
// single-row and list forms add a record.
TEST_P(AddWithoutSortColumn, OnlyManyRowFormsNeedASortColumn) {
    TRecordFixture fixture(GetParam().FormType, 5, {{"NAME"}});
    TTestFrame frame(fixture);
    TScopedScriptedUi ui;

    EXPECT_EQ(frame.AddRecord(), GetParam().Added);

    EXPECT_EQ(fixture.Records().RecordCount(), GetParam().Added ? 1 : 0);
    if (GetParam().Added)
        EXPECT_THAT(ui.Messages(), IsEmpty());
    else
        EXPECT_THAT(ui.Messages(), ElementsAre("提示|没有设置主键，不能增加"));
}

INSTANTIATE_TEST_SUITE_P(Cases, AddWithoutSortColumn,
                         ::testing::Values(TNoSortCase{"多行自由", false}, TNoSortCase{"论著多行", false},
                                           TNoSortCase{"单行自由", true}, TNoSortCase{"多行列表", true}));

TEST(RecordFrame, DeletingTheSecondOfThreeRenumbersTheRest) {
    TRecordFixture fixture("多行自由", 10, kSortedColumns);
    fixture.AddRows({{"1", "a"}, {"2", "b"}, {"3", "c"}});
    TTestFrame frame(fixture);
    TScopedScriptedUi ui;
    // Answers Yes to the delete confirmation the frame will show.
    ui.QueueAnswer(TMsgResult::Yes);
    fixture.Records().SetRecNo(2);

    EXPECT_EQ(frame.DeleteRecord(), 1);

    // The confirmation caption ends in a full-width colon, unlike the limit notice.
    EXPECT_THAT(ui.Messages(), ElementsAre("提示：|删除后数据不可恢复，是否删除？"));
    EXPECT_THAT(fixture.Column("NAME"), ElementsAre("a", "c"));
    // After the delete, numbers 1 and 3 are closed up to 1 and 2.
    EXPECT_THAT(fixture.Column("SORT"), ElementsAre("1", "2"));
}

TEST(RecordFrame, AnsweringNoKeepsTheRecordButStillClosesGapsInTheNumbers) {
    TRecordFixture fixture("多行自由", 10, kSortedColumns);
    fixture.AddRows({{"1", "a"}, {"5", "b"}, {"9", "c"}});
    TTestFrame frame(fixture);
    TScopedScriptedUi ui;
    ui.QueueAnswer(TMsgResult::No);
    fixture.Records().SetRecNo(3);

    // Answering No returns 0, yet the numbers 1, 5 and 9 are still rewritten to 1, 2 and 3.
    EXPECT_EQ(frame.DeleteRecord(), 0);

    EXPECT_THAT(fixture.Column("SORT"), ElementsAre("1", "2", "3"));
    EXPECT_EQ(fixture.Records().RecNo(), 3) << "the cursor stays on its record";
}

TEST(RecordFrame, DeletingTheLastRecordLocksTheColumns) {
    TRecordFixture fixture("多行自由", 10, kSortedColumns);
    fixture.AddRows({{"1", "a"}});
    TTestFrame frame(fixture);
    frame.SetEditState(true);
    TScopedScriptedUi ui;
    ui.QueueAnswer(TMsgResult::Yes);

    // Deleting the only record switches automatic editing and column editing off.
    frame.DeleteRecord();

    EXPECT_FALSE(frame.AutoEdit);
    EXPECT_FALSE(frame.ColumnsEditable);
}

TEST(RecordFrame, LeavingEditStateDiscardsTheTypingAndReportsTheStoredRecordsErrors) {
    TRecordFixture fixture("多行自由", 10, kSortedColumns);
    fixture.AddRows({{"1", "a"}, {"2", ""}});
    TTestFrame frame(fixture);
    frame.SetEditState(true);
    TScopedScriptedUi ui;
    fixture.Records().SetRecNo(2);
    // Puts record 2 in edit with typed text. FinishEdit throws the typing away, then checks what
    // is stored, finds record 2's name empty and returns false.
    fixture.Records().Edit();
    fixture.Records().FieldByName("NAME").SetAsString("half");

    EXPECT_FALSE(frame.FinishEdit());

    EXPECT_THAT(fixture.Column("NAME"), ElementsAre("a", ""));
    EXPECT_THAT(ui.Messages(), ElementsAre("提示|第2条记录：\r\nNAME 不能为空\n\r"));
    EXPECT_TRUE(frame.ColumnsEditable) << "the frame stays editable";
}

TEST(RecordFrame, LeavingEditStateWithCleanRecordsLocksTheFrame) {
    TRecordFixture fixture("多行自由", 10, kSortedColumns);
    fixture.AddRows({{"1", "a"}});
    TTestFrame frame(fixture);
    frame.SetEditState(true);
    // Append leaves an unposted record; leaving edit state drops it and locks the frame.
    fixture.Records().Append();

    EXPECT_TRUE(frame.FinishEdit());

    EXPECT_EQ(fixture.Records().RecordCount(), 1) << "the unposted new record is dropped";
    EXPECT_FALSE(frame.AutoEdit);
    EXPECT_FALSE(frame.ColumnsEditable);
}

// A single record is checked as the save checks it, not skipped.
TEST(RecordFrame, LeavingEditStateChecksASingleRecord) {
    // In a single-row form the finding has no record-number prefix, because one record goes
    // through CheckRecord.
    TRecordFixture fixture("单行自由", 1, {{"NAME", TFieldType::Text, false, true}});
    fixture.AddRows({{""}});
    TTestFrame frame(fixture);
    frame.SetEditState(true);
    TScopedScriptedUi ui;

    EXPECT_FALSE(frame.FinishEdit());
    EXPECT_THAT(ui.Messages(), ElementsAre("提示|NAME 不能为空\n\r"));
}

struct TPostCase {
    std::vector<std::vector<std::string>> Rows;
    const char* Findings;
};
class CheckAndPost : public ::testing::TestWithParam<TPostCase> {};

TEST_P(CheckAndPost, ReportsUnderTheCaptionThenPostsAndRenumbers) {
    TRecordFixture fixture("多行自由", 10, kSortedColumns);
    fixture.AddRows(GetParam().Rows);
    TTestFrame frame(fixture);
    fixture.Records().Last();
    fixture.Records().Edit();
    // Writing NAME back to its own value leaves the last record in a pending edit for CheckAndPost
    // to post.
    fixture.Records().FieldByName("NAME").SetAsString(fixture.Records().FieldByName("NAME").AsString());

    // The caption comes first. For one record it is followed by "\n\r" and the finding; for
    // several records by "\r\n" and the numbered findings; with no findings the result is "". In
    // every case the records are posted and renumbered, so {3} becomes 1 and {1, 7} becomes 1, 2.
    EXPECT_EQ(Utf8(frame.CheckAndPost(Gbk("人员"))), GetParam().Findings);

    EXPECT_EQ(fixture.Records().State(), TDataSetState::Browse);
    std::vector<std::string> expected;
    for (std::size_t i = 1; i <= GetParam().Rows.size(); ++i)
        expected.push_back(std::to_string(i));
    EXPECT_EQ(fixture.Column("SORT"), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckAndPost,
                         ::testing::Values(TPostCase{{{"3", ""}}, "人员\n\rNAME 不能为空\n\r"},
                                           TPostCase{{{"1", "a"}, {"7", ""}},
                                                     "人员\r\n第2条记录：\r\nNAME 不能为空\n\r"},
                                           TPostCase{{{"2", "a"}, {"9", "b"}}, ""}));

TEST(RecordFrame, ADuplicateSortNumberTypedByTheUserIsRefusedAtSave) {
    TRecordFixture fixture("多行自由", 10, kSortedColumns);
    fixture.AddRows({{"1", "a"}, {"2", "b"}, {"3", "c"}});
    TTestFrame frame(fixture);
    TScopedScriptedUi ui;
    fixture.Records().SetRecNo(3);
    fixture.Records().Edit();
    // The typed 1 clashes with record 1, so CheckForm shows the duplicate notice and leaves the
    // record in Edit for correction.
    fixture.Records().FieldByName("SORT").SetAsInteger(1);

    EXPECT_EQ(frame.CheckForm(Gbk("人员")), "");

    EXPECT_THAT(ui.Messages(), ElementsAre("提示：|保存错误，排名编号有重复请检查"));
    EXPECT_EQ(fixture.Records().State(), TDataSetState::Edit) << "the user corrects the number";
    // 4 is unique, so the check passes and renumbering turns it into 3.
    fixture.Records().FieldByName("SORT").SetAsInteger(4);
    // Clears the earlier notice so the next check's messages can be told apart.
    ui.Clear();
    EXPECT_EQ(frame.CheckForm(Gbk("人员")), "");
    EXPECT_THAT(ui.Messages(), IsEmpty());
    EXPECT_THAT(fixture.Column("SORT"), ElementsAre("1", "2", "3"));
}

// Numbers that were duplicated before the edit began are the renumbering's to mend, not the user's.
TEST(RecordFrame, DuplicatesTheUserDidNotTypeDoNotBlockTheSave) {
    TRecordFixture fixture("多行自由", 10, kSortedColumns);
    // The two 1s are already stored and only NAME is edited, so no notice appears and renumbering
    // gives 1, 2.
    fixture.AddRows({{"1", "a"}, {"1", "b"}});
    TTestFrame frame(fixture);
    TScopedScriptedUi ui;
    fixture.Records().SetRecNo(2);
    fixture.Records().Edit();
    fixture.Records().FieldByName("NAME").SetAsString("c");

    frame.CheckAndPost(Gbk("人员"));

    EXPECT_THAT(ui.Messages(), IsEmpty());
    EXPECT_THAT(fixture.Column("SORT"), ElementsAre("1", "2"));
    EXPECT_THAT(fixture.Column("NAME"), ElementsAre("a", "c"));
}

} // namespace
} // namespace vorax::test
