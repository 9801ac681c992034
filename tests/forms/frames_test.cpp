/*
 * Checks the frames that show forms. TFrameKinds maps a form type to a frame class, which decides
 * whether a grid is shown and which scroll range a form height gets. CreateFormFrame builds a
 * frame for every form of two sample templates and binds it to that form's records. The photo test
 * follows one frame's picture box as the record moves. The fixture makes a four-record table and
 * sets frames up directly: BindData, then BindControls, then SetFrameItem. It then shows the frame
 * and processes events so geometry and selection exist before the grid, filter, centring and
 * painting are checked.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "base/text.h"
#include "forms/controls/picture_box.h"
#include "forms/data_col_band.h"
#include "forms/data_set_model.h"
#include "forms/data_source.h"
#include "forms/form_tree.h"
#include "forms/fram_base.h"
#include "forms/frame_factory.h"
#include "forms/frame_kinds.h"
#include "forms/frame_lz_many_free.h"
#include "forms/record_grid.h"
#include "forms_test_util.h"
#include "model/frame_item.h"
#include "support/test_env.h"
#include "ui/qt_text.h"

namespace vorax::test {
namespace {

using ::testing::IsEmpty;

struct TKindCase {
    const char* FormType;
    const char* ClassName; // "" for no frame
    bool Grid;
    int FormHeight;
    // -1 means ScrollRangeFor returned no value. For types that make no frame, only FormType is
    // used.
    int ScrollRange; // -1: none set
};
class FrameKinds : public ::testing::TestWithParam<TKindCase> {};

TEST_P(FrameKinds, TheFormTypeChoosesClassLayoutAndScrollRange) {
    const TKindCase& c = GetParam();
    // Create returns nullptr for a form type with no registered kind.
    std::unique_ptr<TFramBase> frame(TFrameKinds::Standard().Create(Gbk(c.FormType), nullptr));
    if (std::string(c.ClassName).empty()) {
        EXPECT_EQ(frame, nullptr);
        return;
    }
    ASSERT_NE(frame, nullptr);
    // The class name is the namespace-qualified name from Qt's meta-object.
    EXPECT_STREQ(frame->metaObject()->className(), c.ClassName);
    EXPECT_EQ(frame->GridVisible(), c.Grid);
    // Single-free maps form heights 760 and 0 to ranges 610 and 550, and many-free maps them to
    // 550 and 490. The publication frame maps 600 to 390. Many-line and help set no range.
    const std::optional<int> range = frame->ScrollRangeFor(c.FormHeight);
    EXPECT_EQ(range.value_or(-1), c.ScrollRange);
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameKinds,
                         ::testing::Values(TKindCase{"单行自由", "vorax::TFrameSingleFree", false, 760, 610},
                                           TKindCase{"单行自由", "vorax::TFrameSingleFree", false, 0, 550},
                                           TKindCase{"多行自由", "vorax::TFrameManyFree", true, 0, 490},
                                           TKindCase{"多行自由", "vorax::TFrameManyFree", true, 760, 550},
                                           TKindCase{"论著多行", "vorax::TFrameLZManyFree", true, 600, 390},
                                           TKindCase{"多行列表", "vorax::TFrameManyLine", true, 0, -1},
                                           TKindCase{"帮助说明", "vorax::TFrameHelp", false, 700, -1},
                                           TKindCase{"说明文字", "", false, 0, 0},
                                           TKindCase{"多行汇总", "", false, 0, 0},
                                           TKindCase{"大文本", "", false, 0, 0}));

// The kind is registered as "doc" and created as "Doc", so the type is matched after upper-casing.
TEST(FrameKinds, ALaterKindRegistersByItsUpperCasedType) {
    TFrameKinds kinds;
    kinds.Register("doc", [](QWidget* parent) -> TFramBase* { return new TFrameHelp(parent); });
    std::unique_ptr<TFramBase> frame(kinds.Create("Doc", nullptr));
    EXPECT_NE(frame, nullptr);
}

// Every form of both sample templates in its real frame, bound to the project's records.
struct TSampleCase {
    const char* Template;
    // The number of forms in the template that should get a frame.
    int Frames;
};
class SampleFrames : public ::testing::TestWithParam<TSampleCase> {};

TEST_P(SampleFrames, EveryFormWithAKindGetsAFrameShowingItsRecords) {
    const std::string which = GetParam().Template;
    // "award3" selects the shared sample project; any other value selects the demo project.
    auto awards = LoadSampleProject(which == "award3" ? SharedSamples() / "award3" / "project" : Demo() / "project");
    TTemplateData& data = (*awards)[0];
    int frames = 0;
    for (int index = 0; index < data.Forms.Count(); ++index) {
        TTemplateForm& form = data.Forms[index];
        SCOPED_TRACE(Utf8(form.FormName));
        // Each form gets a fresh parent widget.
        QWidget area;
        std::unique_ptr<TFrameItem> item = MakeFrameItem(data, form);
        TTemplateDataSet* entry = FormDataSet(data, form);
        TFramBase* frame = CreateFormFrame(data, form, entry, *item, &area);
        // Only these three form types are expected to give no frame.
        const bool kind =
            form.FormType != Gbk("说明文字") && form.FormType != Gbk("大文本") && form.FormType != Gbk("多行汇总");
        ASSERT_EQ(frame != nullptr, kind);
        if (!frame)
            continue;
        ++frames;
        EXPECT_EQ(frame->objectName(), ToQString(form.FormName));
        EXPECT_EQ(frame->FrameItem(), item.get());
        EXPECT_EQ(frame->DataSet(), entry ? entry->RecordSet : nullptr);
        // The grid shows one row per record, with no copying or filtering.
        if (frame->GridVisible() && entry) {
            EXPECT_EQ(frame->GridModel().rowCount(), entry->RecordSet->RecordCount());
            EXPECT_GT(frame->GridModel().columnCount(), 0);
        }
    }
    EXPECT_EQ(frames, GetParam().Frames);
}

INSTANTIATE_TEST_SUITE_P(Templates, SampleFrames, ::testing::Values(TSampleCase{"award3", 10}, TSampleCase{"demo", 5}));

// The frame binds its records after its controls are built; the photo still shows and follows the record.
TEST(FramePhoto, TheStoredPhotoFollowsTheCurrentRecord) {
    // In the person form's record set, records 1 and 2 have a stored photo and record 3 does not.
    // Prior shows that the picture is reloaded when moving back.
    auto awards = LoadSampleProject(SharedSamples() / "award3" / "project");
    TTemplateData& data = (*awards)[0];
    TTemplateForm& form = *data.Forms.Find("T_XM_PERSON");
    QWidget area;
    std::unique_ptr<TFrameItem> item = MakeFrameItem(data, form);
    TTemplateDataSet* entry = FormDataSet(data, form);
    TFramBase* frame = CreateFormFrame(data, form, entry, *item, &area);
    ASSERT_NE(frame, nullptr);
    auto* photo = frame->EditPanel().findChild<TPictureBox*>("phWCR_PHOTO");
    ASSERT_NE(photo, nullptr);
    TMemDataSet& records = *entry->RecordSet;
    records.First();
    EXPECT_FALSE(photo->Image().isNull()) << "record 1 has a photo";
    records.Next();
    records.Next();
    EXPECT_TRUE(photo->Image().isNull()) << "record 3 has none";
    records.Prior();
    EXPECT_FALSE(photo->Image().isNull()) << "record 2 has one";
}

// A small many-row frame over its own table: a sort column and a name.
class FrameWidgetTest : public ::testing::Test {
protected:
    // Only SORT is marked as a sort column. Records 1 to 4 get SORT 1 to 4 and NAME n1 to n4. The
    // lw_type is "1" for odd numbers and "2" for even ones, so records 1 and 3 are type 1.
    FrameWidgetTest() {
        table.TableName = "T_LIST";
        for (const char* name : {"SORT", "NAME", "lw_type"}) {
            auto& column = table.Columns.Add(std::make_unique<TTemplateTableColumn>());
            column.ColumnName = name;
            column.ColumnCNName = name;
            column.IsSort = std::string(name) == "SORT" ? "Y" : "N";
        }
        table.RecordSet.AddField("SORT", TFieldType::Integer);
        table.RecordSet.AddField("NAME", TFieldType::Text, 40);
        table.RecordSet.AddField("lw_type", TFieldType::Text, 2);
        table.RecordSet.Open();
        for (int i = 1; i <= 4; ++i) {
            table.RecordSet.Append();
            table.RecordSet.FieldByName("SORT").SetAsInteger(i);
            table.RecordSet.FieldByName("NAME").SetAsString("n" + std::to_string(i));
            table.RecordSet.FieldByName("lw_type").SetAsString(i % 2 ? "1" : "2");
            table.RecordSet.Post();
        }
        table.RecordSet.First();
        entry.TableName = table.TableName;
        entry.Table = &table;
        entry.RecordSet = &table.RecordSet;
        item.BL_MaxRow = 10;
    }
    // The form type is set on the shared item before the frame is built.
    template <typename TKind> std::unique_ptr<TKind> Frame(const char* formType) {
        item.FormType = Gbk(formType);
        auto frame = std::make_unique<TKind>();
        frame->BindData(data, &entry);
        frame->BindControls();
        frame->SetFrameItem(&item);
        frame->resize(900, 600);
        frame->show();
        QApplication::processEvents();
        return frame;
    }
    int SelectedRow(TFramBase& frame) { return frame.Grid().selectionModel()->currentIndex().row(); }

    TTemplateData data;
    TTemplateTable table;
    TTemplateDataSet entry;
    TFrameItem item;
};

// Selecting view row 2 moves the record set to RecNo 3, which is one-based. After MoveUp, that
// record's contents sit in row 1, where column 1 shows n3, and the selection has moved with them.
TEST_F(FrameWidgetTest, TheGridSelectionAndTheCursorFollowEachOther) {
    auto frame = Frame<TFrameManyFree>("多行自由");
    EXPECT_EQ(SelectedRow(*frame), 0);
    frame->Grid().selectionModel()->setCurrentIndex(frame->Grid().model()->index(2, 0),
                                                    QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(table.RecordSet.RecNo(), 3);
    ASSERT_TRUE(frame->MoveUp());
    EXPECT_EQ(SelectedRow(*frame), 1) << "the selection follows the moved contents";
    EXPECT_EQ(frame->GridModel().data(frame->GridModel().index(1, 1), Qt::DisplayRole).toString(), "n3");
}

// Edit state switches the source's AutoEdit and the band's editing together. A successful
// FinishEdit turns both off.
TEST_F(FrameWidgetTest, EditStateSwitchesTheSourceAndTheBand) {
    auto frame = Frame<TFrameManyFree>("多行自由");
    frame->SetEditState(true);
    EXPECT_TRUE(frame->DataSource().AutoEdit());
    EXPECT_TRUE(frame->Band().Editable());
    EXPECT_TRUE(frame->FinishEdit());
    EXPECT_FALSE(frame->DataSource().AutoEdit());
    EXPECT_FALSE(frame->Band().Editable());
}

// Grid().model() is the filtered view and GridModel() the full model. Filter "1" shows records 1
// and 3. A paper record added in edit state takes type "1", becomes current, and is shown as the
// third visible row.
TEST_F(FrameWidgetTest, ThePublicationFilterShowsOneTypeAndANewRecordOfIt) {
    auto frame = Frame<TFrameLZManyFree>("论著多行");
    frame->ApplyTypeFilter("1");
    EXPECT_EQ(frame->Grid().model()->rowCount(), 2);
    EXPECT_EQ(frame->GridModel().rowCount(), 4) << "the record set keeps every record";
    frame->SetEditState(true);
    ASSERT_TRUE(frame->AddPaperRecord());
    EXPECT_EQ(frame->Grid().model()->rowCount(), 3);
    EXPECT_EQ(SelectedRow(*frame), 2) << "the new record is current and shown below the other type-1 records";
    EXPECT_EQ(table.RecordSet.FieldByName("lw_type").AsString(), "1");
}

TEST_F(FrameWidgetTest, TheEditPanelIsCentredOnceThereIsRoomBesideIt) {
    auto frame = Frame<TFrameSingleFree>("单行自由");
    // The panel is fixed at 400 by 300 and the scroll range at 610.
    frame->EditPanel().setFixedSize(400, 300);
    frame->SetScrollRange(610);
    auto* scroll = frame->findChild<QScrollArea*>("ScrollBox1");
    ASSERT_NE(scroll, nullptr);
    for (int width : {900, 412, 430}) {
        frame->resize(width, 500);
        QApplication::processEvents();
        const int slack = (scroll->viewport()->width() - 400) / 2;
        // The panel is offset by half the spare viewport width when that exceeds 10. A 430-wide
        // viewport gives (430 - 400) / 2 = 15; a 420-wide one gives 10, so the offset is 0.
        EXPECT_EQ(frame->EditPanel().x(), slack > 10 ? slack : 0) << width;
        EXPECT_EQ(frame->EditPanel().y(), 0);
    }
    EXPECT_EQ(scroll->widget()->height(), 610);
    // A range below the panel's height of 300 still makes the scrolled content 300 high.
    frame->SetScrollRange(100);
    EXPECT_EQ(scroll->widget()->height(), 300) << "the whole panel stays reachable";
}

// The look of many-row grids, read back from the painted grid.
TEST_F(FrameWidgetTest, ManyRowGridsPaintOddRowsHeaderAndSelectionInTheirColours) {
    // Pixels are sampled 20 px into the viewport and 5 px below each row's top, and 3 px into the
    // header. Row 0 is selected, row 1 is an odd row, and row 2 is white.
    auto frame = Frame<TFrameManyFree>("多行自由");
    TRecordGrid& grid = frame->Grid();
    const QImage image = grid.grab().toImage();
    const int x = grid.viewport()->x() + 20;
    const auto rowY = [&](int row) { return grid.viewport()->y() + grid.rowViewportPosition(row) + 5; };
    EXPECT_EQ(QColor(image.pixel(x, rowY(0))), QColor(64, 143, 221)) << "row 0 is selected";
    EXPECT_EQ(QColor(image.pixel(x, rowY(1))), QColor(209, 224, 247));
    EXPECT_EQ(QColor(image.pixel(x, rowY(2))), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(x, grid.horizontalHeader()->y() + 3)), QColor(2, 78, 216));
}

} // namespace
} // namespace vorax::test
