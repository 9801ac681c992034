// The data source between a record set and its widgets, and the grid model that reads through it.
#include "forms/data_source.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "base/text.h"
#include "forms/controls/text_edit_wrapper.h"
#include "forms/data_set_model.h"
#include "forms_test_util.h"

namespace vorax {
namespace {

class DataSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"甲", "乙", "丙"}) {
            Records->Append();
            Records->FieldByName("NAME").SetAsString(Gbk(name));
            Records->Post();
        }
        Source.SetDataSet(Records.get());
        Model.AddColumn({"colName", "NAME", QStringLiteral("姓名"), 100});
    }
    // The display text of the given row in the grid's only column.
    QString Cell(int row) const { return Model.data(Model.index(row, 0), Qt::DisplayRole).toString(); }
    std::unique_ptr<TMemDataSet> Records = test::TextRecordSet({"NAME"});
    TDataSource Source;
    TDataSetModel Model{Source};
};

// Without AutoEdit, a browsed record refuses the text and stays in Browse. With AutoEdit,
// SetFieldText puts the record into Edit itself. A record already in Edit takes text even with
// AutoEdit off. The lower-case "name" still finds NAME.
TEST_F(DataSourceTest, TypingNeedsAutoEditOrAnEditedRecord) {
    EXPECT_FALSE(Source.SetFieldText("NAME", "x"));
    EXPECT_EQ(Records->State(), TDataSetState::Browse);
    Source.SetAutoEdit(true);
    EXPECT_TRUE(Source.SetFieldText("NAME", "x"));
    EXPECT_EQ(Records->State(), TDataSetState::Edit);
    Records->Post();
    Source.SetAutoEdit(false);
    Records->Edit();
    EXPECT_TRUE(Source.SetFieldText("name", "y"));
}

// The bound editor's read-only state follows AutoEdit straight away, in both directions.
TEST_F(DataSourceTest, ABoundEditorBecomesWritableAndReadOnlyAgainWithAutoEdit) {
    TTextEditWrapper name("TcxDBTextEdit", nullptr, true);
    name.SetDataField("NAME");
    name.Bind(&Source);
    EXPECT_TRUE(name.Edit()->isReadOnly());
    Source.SetAutoEdit(true);
    EXPECT_FALSE(name.Edit()->isReadOnly()) << "a form made editable must take typing at once";
    Source.SetAutoEdit(false);
    EXPECT_TRUE(name.Edit()->isReadOnly());
}

// The model reads through the source. Inserting at the first record adds one row at the top, which
// shows the field as it is set. Cancel removes the row again and brings the original first record
// back to row 0.
TEST_F(DataSourceTest, GridRowsFollowTheRecordSetWithoutCopying) {
    ASSERT_EQ(Model.rowCount(), 3);
    EXPECT_EQ(Cell(1), QStringLiteral("乙"));
    QSignalSpy inserted(&Model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&Model, &QAbstractItemModel::dataChanged);
    Records->First();
    Records->Insert();
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(Model.rowCount(), 4);
    Records->FieldByName("NAME").SetAsString(Gbk("丁"));
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(Cell(0), QStringLiteral("丁"));
    Records->Cancel();
    EXPECT_EQ(Model.rowCount(), 3);
    EXPECT_EQ(Cell(0), QStringLiteral("甲"));
}

// Suspended controls mean no signal per record, and one reset afterwards.
TEST_F(DataSourceTest, SuspendedControlsSendOneResetAtTheEnd) {
    // While controls are disabled, moving through and editing all three records emits no
    // CurrentChanged. EnableControls then resets the model once, and the model shows the new
    // values.
    QSignalSpy current(&Source, &TDataSource::CurrentChanged);
    QSignalSpy reset(&Model, &QAbstractItemModel::modelReset);
    Records->DisableControls();
    for (Records->First(); !Records->Eof(); Records->Next()) {
        Records->Edit();
        Records->FieldByName("NAME").SetAsString("n");
        Records->Post();
    }
    EXPECT_EQ(current.count(), 0);
    Records->EnableControls();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(Cell(2), QStringLiteral("n"));
}

// A disabled source hides the records entirely: no rows, no current record, empty field text. It
// also refuses changes even with AutoEdit on. Enabling it again shows all three rows.
TEST_F(DataSourceTest, DisabledSourceShowsNoRecord) {
    Source.SetEnabled(false);
    EXPECT_EQ(Model.rowCount(), 0);
    EXPECT_FALSE(Source.HasRecord());
    EXPECT_EQ(Source.FieldText("NAME"), "");
    Source.SetAutoEdit(true);
    EXPECT_FALSE(Source.CanModify());
    Source.SetEnabled(true);
    EXPECT_EQ(Model.rowCount(), 3);
}

} // namespace
} // namespace vorax
