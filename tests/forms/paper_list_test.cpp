/*
 * Exercises the publication-list behaviour of TTestPaperFrame over a TRecordFixture built for the
 * 论著多行 form. The fixture owns the record set and reads back whole columns. The frame's Paper
 * member filters and reorders by lw_type, while the frame itself adds and deletes records and
 * reports FilterRefreshes and SourceEnabled. Confirmations and messages go through a
 * TScopedScriptedUi, and a test queues Yes before any delete so the prompt is accepted.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "forms/record_fixture.h"
#include "support/scripted_ui.h"

namespace vorax::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Column names as the publication table writes them: lw_type and lw_id in lower case.
const std::vector<TColumnDef> kPaperColumns = {
    {"LW_SORT", TFieldType::Integer, true}, {"lw_id", TFieldType::Integer}, {"lw_type"}, {"LW_NAME"}};

class PaperFixture : public TRecordFixture {
public:
    // The rows are added after the fixture is built with its form name, row maximum and columns.
    PaperFixture(int maxRows, const std::vector<std::vector<std::string>>& rows)
        : TRecordFixture("论著多行", maxRows, kPaperColumns) {
        AddRows(rows);
    }
};

// Types holds lw_type per row in order; Names is the LW_NAME column expected after reordering.
struct TReorderCase {
    std::vector<std::string> Types;
    std::vector<std::string> Names;
};
class PaperReorder : public ::testing::TestWithParam<TReorderCase> {};

// Type-1 records move up to the first other record's place; arriving one after another they reverse.
TEST_P(PaperReorder, TypeOneRecordsRiseAboveTheOthers) {
    // Row i gets sort number and lw_id i+1 and name A+i. For example, types {2,1,1} make rows A,
    // B, C.
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; i < GetParam().Types.size(); ++i)
        rows.push_back({std::to_string(i + 1), std::to_string(i + 1), GetParam().Types[i], std::string(1, 'A' + i)});
    PaperFixture fixture(10, rows);
    TTestPaperFrame frame(fixture);

    frame.Paper.Reorder("1", false);

    EXPECT_THAT(fixture.Column("LW_NAME"), ElementsAreArray(GetParam().Names));
    std::vector<std::string> numbers;
    for (std::size_t i = 1; i <= rows.size(); ++i)
        numbers.push_back(std::to_string(i));
    // LW_SORT is rewritten to follow the positions, so it reads 1..n whichever records moved.
    EXPECT_EQ(fixture.Column("LW_SORT"), numbers) << "sort numbers stay with the positions";
}

// {2,1,1} ends C,B,A, and {2,2,1} ends C,A,B. A type that is neither 1 nor 2 counts as other:
// {1,"",1} ends A,C,B.
INSTANTIATE_TEST_SUITE_P(Cases, PaperReorder,
                         ::testing::Values(TReorderCase{{"2", "1", "1"}, {"C", "B", "A"}},
                                           TReorderCase{{"1", "1", "2"}, {"A", "B", "C"}},
                                           TReorderCase{{"2", "1"}, {"B", "A"}},
                                           TReorderCase{{"2", "2", "1"}, {"C", "A", "B"}},
                                           TReorderCase{{"2", "1", "2", "1"}, {"D", "B", "A", "C"}},
                                           TReorderCase{{"1", "", "1"}, {"A", "C", "B"}}));

TEST(PaperList, LwIdsCloseTheGapOfTheDeletedRecord) {
    // Deleting B at record 2 leaves A,C,D. The lw_ids 3,5,6 become 3,4,5, so only ids above the
    // deleted 4 shift down by one, and sort numbers become 1,2,3.
    PaperFixture fixture(10, {{"1", "3", "1", "A"}, {"2", "4", "1", "B"}, {"3", "5", "1", "C"}, {"4", "6", "1", "D"}});
    TTestPaperFrame frame(fixture);
    TScopedScriptedUi ui;
    ui.QueueAnswer(TMsgResult::Yes);
    fixture.Records().SetRecNo(2);

    // DeleteRecord returns 0 here even though a record was removed.
    EXPECT_EQ(frame.DeleteRecord(), 0) << "a publication delete never reports a deletion";

    EXPECT_THAT(ui.Messages(), ElementsAre("提示|数据删除后不可恢复，是否删除?"));
    EXPECT_THAT(fixture.Column("LW_NAME"), ElementsAre("A", "C", "D"));
    EXPECT_THAT(fixture.Column("lw_id"), ElementsAre("3", "4", "5"));
    EXPECT_THAT(fixture.Column("LW_SORT"), ElementsAre("1", "2", "3"));
}

TEST(PaperList, FilteredAppendStoresTheTypeAndMakesTheNewRecordCurrent) {
    // With filter 1 only A is shown. The new record takes type 1 and lands at position 2, right
    // after the shown records. It takes sort number 2, and B and C move to 3 and 4.
    PaperFixture fixture(10, {{"1", "1", "1", "A"}, {"2", "2", "2", "B"}, {"3", "3", "2", "C"}});
    TTestPaperFrame frame(fixture);
    frame.Paper.ApplyFilter("1");

    ASSERT_TRUE(frame.AddPaperRecord());

    TMemDataSet& records = fixture.Records();
    EXPECT_THAT(fixture.Column("lw_type"), ElementsAre("1", "1", "2", "2"));
    EXPECT_EQ(records.RecNo(), 2);
    EXPECT_EQ(records.FieldByName("LW_NAME").AsString(), "");
    EXPECT_EQ(records.FieldByName("LW_SORT").AsString(), "2") << "the new record took the place's number";
    EXPECT_THAT(fixture.Column("LW_SORT"), ElementsAre("1", "2", "3", "4"));
}

TEST(PaperList, UnfilteredAppendLeavesTheNewRecordLastAndCurrent) {
    PaperFixture fixture(10, {{"1", "1", "1", "A"}, {"2", "2", "2", "B"}});
    TTestPaperFrame frame(fixture);

    // Without a filter the new record has an empty type and is appended as record 3.
    ASSERT_TRUE(frame.AddRecord());

    EXPECT_THAT(fixture.Column("lw_type"), ElementsAre("1", "2", ""));
    EXPECT_EQ(fixture.Records().RecNo(), 3);
}

struct TPaperLimitCase {
    int MaxRows;
    int TypeOne;
    int Others;
    bool Added;
    // An empty string means no message is expected.
    const char* Message; // "" for none
};
class PaperLimit : public ::testing::TestWithParam<TPaperLimitCase> {};

// Counted in the record set, whatever the filtered grid shows.
TEST_P(PaperLimit, TypeOneRecordsAgainstTheFormAndAllRecordsAgainstTwenty) {
    const TPaperLimitCase& c = GetParam();
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < c.TypeOne + c.Others; ++i)
        rows.push_back({std::to_string(i + 1), std::to_string(i + 1), i < c.TypeOne ? "1" : "2", "x"});
    PaperFixture fixture(c.MaxRows, rows);
    TTestPaperFrame frame(fixture);
    frame.Paper.ApplyFilter("1");
    TScopedScriptedUi ui;

    const bool added = frame.AddPaperRecord();

    EXPECT_EQ(added, c.Added);
    if (std::string(c.Message).empty())
        EXPECT_THAT(ui.Messages(), IsEmpty());
    else
        EXPECT_THAT(ui.Messages(), ElementsAre(c.Message));
}

// 5+15 rows reach the overall 20 and are refused, while 5+14 pass. 10 type-1 rows reach the form
// maximum of 10 and are refused, while 9+3 pass. A form maximum of 1 that is already met refuses
// without any message.
INSTANTIATE_TEST_SUITE_P(Cases, PaperLimit,
                         ::testing::Values(TPaperLimitCase{10, 5, 15, false, "提示|论文专著目录最多只允许填写 20 行"},
                                           TPaperLimitCase{10, 5, 14, true, ""},
                                           TPaperLimitCase{10, 10, 0, false, "提示|最多只允许填写 10 行"},
                                           TPaperLimitCase{10, 9, 3, true, ""}, TPaperLimitCase{1, 1, 0, false, ""}));

TEST(PaperList, FilteredDeleteRemovesOnlyARecordOfTheShownType) {
    PaperFixture fixture(10, {{"1", "1", "1", "A"}, {"2", "2", "2", "B"}, {"3", "3", "2", "C"}});
    TTestPaperFrame frame(fixture);
    frame.Paper.ApplyFilter("1");
    TScopedScriptedUi ui;
    ui.QueueAnswer(TMsgResult::Yes);
    // Record 2 is B, of type 2, which the filter hides. Nothing is removed and no lw_id changes.
    fixture.Records().SetRecNo(2);

    frame.DeleteRecord();

    EXPECT_THAT(fixture.Column("LW_NAME"), ElementsAre("A", "B", "C"));
    EXPECT_THAT(fixture.Column("lw_id"), ElementsAre("1", "2", "3")) << "ids are not renumbered for nothing";
}

TEST(PaperList, DeletingTheLastShownRecordDisablesTheSource) {
    PaperFixture fixture(10, {{"1", "1", "1", "A"}, {"2", "2", "2", "B"}});
    TTestPaperFrame frame(fixture);
    frame.Paper.ApplyFilter("1");
    // Taken after ApplyFilter so that only the refresh caused by the delete is counted.
    const int refreshes = frame.FilterRefreshes;
    TScopedScriptedUi ui;
    ui.QueueAnswer(TMsgResult::Yes);

    frame.DeleteRecord();

    EXPECT_THAT(fixture.Column("LW_NAME"), ElementsAre("B"));
    EXPECT_EQ(frame.FilterRefreshes, refreshes + 1);
    EXPECT_FALSE(frame.SourceEnabled);
}

TEST(PaperList, AFilterThatShowsNothingDisablesTheSource) {
    PaperFixture fixture(10, {{"1", "1", "2", "A"}});
    TTestPaperFrame frame(fixture);

    frame.Paper.ApplyFilter("1");

    // Applying filter 1 sets filter mode Y even when no record has type 1. With none visible the
    // source is disabled.
    EXPECT_EQ(frame.Paper.FilterMode(), "Y");
    EXPECT_EQ(frame.Paper.VisibleCount(), 0);
    EXPECT_FALSE(frame.SourceEnabled);
}

TEST(PaperList, ApplyingTheFilterPutsTypeOneRecordsFirstAndTheCursorOnTheFirst) {
    PaperFixture fixture(10, {{"1", "1", "2", "A"}, {"2", "2", "1", "B"}});
    TTestPaperFrame frame(fixture);
    // The cursor starts on the last record. Applying the filter moves B, the only type-1 record,
    // ahead of A and puts the cursor back on record 1.
    fixture.Records().Last();

    frame.Paper.ApplyFilter("1");

    EXPECT_TRUE(frame.SourceEnabled);
    EXPECT_THAT(fixture.Column("LW_NAME"), ElementsAre("B", "A"));
    EXPECT_EQ(fixture.Records().RecNo(), 1);
}

TEST(PaperList, WithoutASortColumnNothingIsAppendedOrReordered) {
    // No LW_SORT or lw_id columns. The filter leaves A,B in place, and the add is refused with a
    // message.
    TRecordFixture fixture("论著多行", 10, {{"lw_type"}, {"LW_NAME"}});
    fixture.AddRows({{"2", "A"}, {"1", "B"}});
    TTestPaperFrame frame(fixture);
    TScopedScriptedUi ui;

    frame.Paper.ApplyFilter("1");
    EXPECT_FALSE(frame.AddPaperRecord());

    EXPECT_THAT(ui.Messages(), ElementsAre("提示|没有设置主键，不能增加"));
    EXPECT_THAT(fixture.Column("LW_NAME"), ElementsAre("A", "B"));
}

} // namespace
} // namespace vorax::test
