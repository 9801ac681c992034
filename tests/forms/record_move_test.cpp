/*
 * Tests MoveUp and MoveDown on a three-record fixture. A move swaps the contents of two
 * neighbouring records while each position keeps its RecId, UpdateStatus and sort number, and the
 * cursor follows the moved contents. The checks cover moves at the first and last record, a double
 * surviving a round trip exactly, a table with no sort column, and a move that fails partway and
 * must restore both records. Each test sets the cursor first, because the move works on the
 * current record.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "forms/record_fixture.h"
#include "support/scripted_ui.h"

namespace vorax::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Mixed types and record 2's empty date and score make each swap carry text, dates, floats and
// nulls.
const std::vector<TColumnDef> kColumns = {
    {"SORT", TFieldType::Integer, true}, {"NAME"}, {"BORN", TFieldType::Date}, {"SCORE", TFieldType::Float}};

class RecordMoveTest : public ::testing::Test {
protected:
    RecordMoveTest() : fixture("多行自由", 10, kColumns) {
        fixture.AddRows({{"1", "a", "1980-01-02", "1.5"}, {"2", "b", "", ""}, {"3", "c", "1999-12-31", "-2"}});
        // Distinct statuses per position: inserted, unmodified, modified.
        for (int record : {1, 2}) {
            fixture.Records().SetRecNo(record + 1);
            fixture.Records().Edit();
            fixture.Records().Fields(1).SetAsInteger(record == 1 ? 0 : 2);
            fixture.Records().Post();
        }
    }
    TRecordFixture fixture;
    TTestFrame frame{fixture};
};

struct TMoveCase {
    int Start;
    bool Up;
    bool Moved;
    std::vector<std::string> Names;
    std::vector<std::string> Borns;
    int End;
};
class RecordMove : public RecordMoveTest, public ::testing::WithParamInterface<TMoveCase> {};

// Contents change places; each position keeps its RecId, UpdateStatus and sort number; the cursor follows.
TEST_P(RecordMove, SwapsContentsAndKeepsIdentity) {
    const TMoveCase& c = GetParam();
    const std::vector<int> ids = fixture.RecIds();
    fixture.Records().SetRecNo(c.Start);

    EXPECT_EQ(c.Up ? frame.MoveUp() : frame.MoveDown(), c.Moved);

    EXPECT_THAT(fixture.Column("NAME"), ElementsAreArray(c.Names));
    EXPECT_THAT(fixture.Column("BORN"), ElementsAreArray(c.Borns));
    EXPECT_EQ(fixture.RecIds(), ids);
    EXPECT_THAT(fixture.Column("SORT"), ElementsAre("1", "2", "3"));
    EXPECT_EQ(fixture.Records().RecNo(), c.End);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordMove,
    ::testing::Values(TMoveCase{2, true, true, {"b", "a", "c"}, {"", "1980-01-02", "1999-12-31"}, 1},
                      TMoveCase{2, false, true, {"a", "c", "b"}, {"1980-01-02", "1999-12-31", ""}, 3},
                      TMoveCase{1, true, false, {"a", "b", "c"}, {"1980-01-02", "", "1999-12-31"}, 1},
                      TMoveCase{3, false, false, {"a", "b", "c"}, {"1980-01-02", "", "1999-12-31"}, 3}));

TEST_F(RecordMoveTest, StatusesStayWithTheirPositions) {
    fixture.Records().SetRecNo(3);
    ASSERT_TRUE(frame.MoveUp());
    // Position 2 was unmodified; its contents changed, so it now reads modified. Position 3 stays modified.
    EXPECT_THAT(fixture.Statuses(), ElementsAre(1, 2, 2));
    fixture.Records().SetRecNo(1);
    ASSERT_TRUE(frame.MoveDown());
    // Swapping positions 1 and 2 leaves position 1 at 1, and position 2 keeps 2.
    EXPECT_THAT(fixture.Statuses(), ElementsAre(1, 2, 2));
}

TEST_F(RecordMoveTest, AFloatKeepsEverySignificantDigit) {
    const double precise = 0.1 + 0.2; // 0.30000000000000004, more digits than the text form keeps
    fixture.Records().SetRecNo(1);
    fixture.Records().Edit();
    fixture.Records().FieldByName("SCORE").SetAsFloat(precise);
    fixture.Records().Post();

    // A move down and back up returns the value to record 1; the exact equality below fails if the
    // swap lost any digit.
    ASSERT_TRUE(frame.MoveDown());
    ASSERT_TRUE(frame.MoveUp());

    fixture.Records().SetRecNo(1);
    EXPECT_EQ(fixture.Records().FieldByName("SCORE").AsFloat(), precise);
}

TEST(RecordMove, WithoutASortColumnNothingMoves) {
    TRecordFixture fixture("多行自由", 10, {{"NAME"}});
    fixture.AddRows({{"a"}, {"b"}});
    TTestFrame frame(fixture);
    fixture.Records().SetRecNo(2);

    // Without a sort column the move returns false and the order stays as it was.
    EXPECT_FALSE(frame.MoveUp());
    EXPECT_THAT(fixture.Column("NAME"), ElementsAre("a", "b"));
}

// Refuses, once, the notice that tells the grid and the panel of the exchange.
class TFailingObserver : public TDataSetObserver {
public:
    void DataSetEvent(const TDataEvent& event) override {
        // The flag makes only the first Reset notice throw; later notices pass.
        if (event.Kind == TDataEventKind::Reset && !FFailed) {
            FFailed = true;
            throw std::runtime_error("refresh refused");
        }
    }

private:
    bool FFailed = false;
};

// A move is all or nothing: failing at its last step, after both records were written, puts both back.
TEST_P(RecordMove, AFailureOnTheWayPutsBothRecordsBack) {
    const TMoveCase& c = GetParam();
    fixture.Records().SetRecNo(c.Start);
    const auto names = fixture.Column("NAME");
    const auto borns = fixture.Column("BORN");
    const auto scores = fixture.Column("SCORE");
    const auto statuses = fixture.Statuses();
    TFailingObserver observer;
    // The observer is attached after the snapshots are taken, so reading the columns cannot
    // trigger it.
    fixture.Records().AddObserver(&observer);
    TScopedScriptedUi ui;

    // Every case returns false: the moving cases because of the failure, the edge cases because
    // there was nothing to move.
    EXPECT_FALSE(c.Up ? frame.MoveUp() : frame.MoveDown());
    fixture.Records().RemoveObserver(&observer);

    if (c.Moved) {
        // The notice is the exception text followed by the starting record number.
        EXPECT_THAT(ui.Messages(), ElementsAre("提示：|refresh refused " + std::to_string(c.Start)));
    }
    EXPECT_EQ(fixture.Column("NAME"), names);
    EXPECT_EQ(fixture.Column("BORN"), borns);
    EXPECT_EQ(fixture.Column("SCORE"), scores);
    EXPECT_EQ(fixture.Statuses(), statuses);
    // The data set is back in Browse and the cursor is back on the starting record.
    EXPECT_EQ(fixture.Records().State(), TDataSetState::Browse);
    EXPECT_EQ(fixture.Records().RecNo(), c.Start);
}

} // namespace
} // namespace vorax::test
