// The column band on the real base-information and person forms of the sample: typing into widgets,
// leaving fields, picking codes by double-click, and reading the record set afterwards.
#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "base/files.h"
#include "base/photo_editor.h"
#include "base/text.h"
#include "forms/build_form_controls.h"
#include "forms/build_tree.h"
#include "forms/controls/image_wrapper.h"
#include "forms/controls/text_edit_wrapper.h"
#include "forms/data_col_band.h"
#include "forms/data_source.h"
#include "forms/editor_context_of.h"
#include "forms_test_util.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/qt_text.h"
#include "ui/support/qt_test.h"

namespace vorax {
namespace {

// Loads the award3 sample, builds a form's controls onto Panel bound to Source, and hooks a
// TDataColBand to the same record set, using CodeTree and CheckTree as its pickers.
class BandWidgetsTest : public ::testing::Test {
protected:
    // The band is configured only after BuildFormControls has filled Panel. The window must be
    // active before a test starts, because the focus moves and leave-field checks below depend on
    // it.
    void Open(const char* formName) {
        Awards = test::LoadSampleProject(test::SharedSamples() / "award3" / "project");
        // Only the first award of the sample project is used.
        TTemplateData& data = (*Awards)[0];
        const TTemplateForm& form = *data.Forms.Find(formName);
        Records = test::FormRecordSet(data, form);
        Source.SetDataSet(Records);
        Source.SetAutoEdit(true);
        auto* layout = new QVBoxLayout(&Window);
        layout->addWidget(Panel);
        layout->addWidget(CodeTree);
        layout->addWidget(CheckTree);
        Controls = BuildFormControls(form, {Panel, nullptr}, &Source, form.FormType);
        Band.SetDataSet(Records);
        Band.BindColumns(data, form.TableName, *data.DataSets.Find(form.TableName));
        Band.AttachControls(*Panel);
        Band.SetCodeTree(CodeTree);
        Band.SetCheckTree(CheckTree);
        Band.SetEditable(true);
        Window.show();
        Window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    }
    QLineEdit* Line(const char* name) { return Panel->findChild<QLineEdit*>(name); }
    std::string Field(const char* name) { return Utf8(Records->FieldByName(name).AsString()); }
    // Walks the whole tree depth-first and returns the first item whose column-0 text starts with
    // the prefix, e.g. "5202010-" matches "5202010-<name>". A miss records a non-fatal failure and
    // returns nullptr, so callers ASSERT on the result.
    QTreeWidgetItem* Node(QTreeWidget* tree, const char* text) {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->text(0).startsWith(QString::fromUtf8(text)))
                return *it;
        ADD_FAILURE() << "no node " << text;
        return nullptr;
    }
    // A collapsed or scrolled-away item has no usable visual rectangle, so every ancestor is
    // expanded and the item is scrolled into view before its centre is taken.
    void DoubleClick(QTreeWidget* tree, QTreeWidgetItem* item) {
        for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent())
            parent->setExpanded(true);
        tree->scrollToItem(item);
        tree->setCurrentItem(item);
        const QPoint at = tree->visualItemRect(item).center();
        // A user's double-click starts with a press, which the view needs to know the item.
        QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    }

    test::TScopedScriptedUi Ui;
    std::unique_ptr<TTemplateAWards> Awards;
    TMemDataSet* Records = nullptr;
    QWidget Window;
    // Panel and both trees are children of Window, which deletes them; Window must be declared
    // before them because their initialisers take its address.
    QWidget* Panel = new QWidget(&Window);
    QTreeWidget* CodeTree = new QTreeWidget(&Window);
    QTreeWidget* CheckTree = new QTreeWidget(&Window);
    TDataSource Source;
    TDataColBand Band;
    TFormControls Controls;
};

// "12a" raises one message and keeps focus in the edit without touching the field; "15" is then
// stored and adds no second message.
TEST_F(BandWidgetsTest, BadIntegerIsRefusedAndTheUserStaysInTheField) {
    Open("T_XM_BASEINFO");
    const std::string before = Field("XM_PATENTNUM");
    QLineEdit* patents = Line("dbXM_PATENTNUM");
    test::TypeAndLeave(patents, "12a");
    // Each message is recorded as "title|text".
    ASSERT_EQ(Ui.Messages().size(), 1u);
    EXPECT_EQ(Ui.Messages()[0], "提示|整型格式填写不正确，请填写正确的数字，如：1234");
    EXPECT_EQ(QApplication::focusWidget(), patents);
    EXPECT_EQ(Field("XM_PATENTNUM"), before);
    test::TypeAndLeave(patents, "15");
    EXPECT_EQ(Field("XM_PATENTNUM"), "15");
    EXPECT_EQ(Ui.Messages().size(), 1u);
}

// One typing case: the text typed into the start-date edit, the stored form expected after Post,
// and the refusal message.
struct TDateTyping {
    const char* Typed;
    const char* Stored;  // "" when refused
    const char* Message; // "" when accepted
};

class DateTypingTest : public BandWidgetsTest, public ::testing::WithParamInterface<TDateTyping> {};

// A case with a message must be refused and leave the field unchanged; an accepted case raises no
// message, and the record is posted before the stored text is compared.
TEST_P(DateTypingTest, DateEditAcceptsTheUsualFormsAndCanBeEmptied) {
    Open("T_XM_BASEINFO");
    const std::string before = Field("XM_STARTDATE");
    test::TypeAndLeave(Line("dbXM_STARTDATE"), QString::fromUtf8(GetParam().Typed));
    if (*GetParam().Message) {
        ASSERT_EQ(Ui.Messages().size(), 1u);
        EXPECT_EQ(Ui.Messages()[0], std::string("提示|") + GetParam().Message);
        EXPECT_EQ(Field("XM_STARTDATE"), before);
    } else {
        EXPECT_TRUE(Ui.Messages().empty());
        Records->Post();
        EXPECT_EQ(Field("XM_STARTDATE"), GetParam().Stored);
    }
}

// Single-digit month and day and slash separators are normalised to yyyy-mm-dd, a time part is
// dropped, and empty text clears the date. 1898 lies outside the allowed years, and 30 February is
// a format error.
INSTANTIATE_TEST_SUITE_P(Cases, DateTypingTest,
                         ::testing::Values(TDateTyping{"2008-1-2", "2008-01-02", ""},
                                           TDateTyping{"2008/01/03", "2008-01-03", ""},
                                           TDateTyping{"2008-01-04 10:30", "2008-01-04", ""}, TDateTyping{"", "", ""},
                                           TDateTyping{"1898-12-31", "", "日期超过允许范围，日期在1899到2100年之间"},
                                           TDateTyping{"2008-02-30", "", "日期格式填写不正确，如2008-01-01"}));

// Focusing the read-only discipline edit fills the code tree and keeps the check tree hidden.
// Double-clicking 5202010 writes the node's own name and code, plus its ancestors' codes 52020 and
// 520 as the second and first levels.
TEST_F(BandWidgetsTest, DisciplineIsPickedByDoubleClickWithItsLevels) {
    Open("T_XM_BASEINFO");
    QLineEdit* discipline = Line("dbXK_NAME");
    EXPECT_TRUE(discipline->isReadOnly());
    discipline->setFocus();
    QApplication::processEvents();
    ASSERT_GT(CodeTree->topLevelItemCount(), 0);
    EXPECT_TRUE(CheckTree->isHidden());
    QTreeWidgetItem* leaf = Node(CodeTree, "5202010-");
    ASSERT_NE(leaf, nullptr);
    DoubleClick(CodeTree, leaf);
    // The expected name is read from the builder's data for the clicked item, so the test does not
    // depend on the sample's wording.
    const std::string name = Utf8(Band.CodeTreeBuilder()->DataOf(leaf)->Name);
    EXPECT_EQ(Field("XK_NAME"), name);
    EXPECT_EQ(Field("XK_CODE"), "5202010");
    EXPECT_EQ(Field("XK_SECCODE"), "52020");
    EXPECT_EQ(Field("XK_FIRCODE"), "520");
    EXPECT_EQ(discipline->text(), QString::fromStdString(name));
}

// The review groups follow the award class of the project (KT_NAMECODE 1 in the sample).
TEST_F(BandWidgetsTest, ReviewGroupsAreFilteredByTheAwardClass) {
    Open("T_XM_BASEINFO");
    Line("dbXM_GROUPNAME")->setFocus();
    QApplication::processEvents();
    // The filter shows up as fewer top-level items than rows in the group code table, while group
    // 103 still appears.
    ASSERT_GT(CodeTree->topLevelItemCount(), 0);
    EXPECT_NE(Node(CodeTree, "103-"), nullptr);
    const TMemDataSet& groups = Band.Rules().FindByColumn("XM_GROUPNAME")->Code->RecordSet;
    EXPECT_LT(CodeTree->topLevelItemCount(), groups.RecordCount());
}

// Clicking the task memo shows the check tree instead of the code tree, with the stored items
// ticked. Unticking 05 rewrites the code column as "code;" for each remaining ticked item and
// rewrites the memo's text as well.
TEST_F(BandWidgetsTest, MultiChoiceChecksTheStoredItemsAndWritesBack) {
    Open("T_XM_BASEINFO");
    auto* tasks = Panel->findChild<QPlainTextEdit*>("dbXM_TASKSOURCE");
    EXPECT_TRUE(tasks->isReadOnly());
    QTest::mouseClick(tasks->viewport(), Qt::LeftButton);
    ASSERT_FALSE(CheckTree->isHidden());
    EXPECT_TRUE(CodeTree->isHidden());
    EXPECT_EQ(Node(CheckTree, "02-")->checkState(0), Qt::Checked);
    EXPECT_EQ(Node(CheckTree, "03-")->checkState(0), Qt::Unchecked);
    Node(CheckTree, "05-")->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(Field("XM_TASKCODE"), "02;08;");
    EXPECT_EQ(Field("XM_TASKSOURCE").substr(0, 3), "02-");
    EXPECT_EQ(tasks->toPlainText(), ToQString(Records->FieldByName("XM_TASKSOURCE").AsString()));
    // A locked frame refuses every change of a check box.
    Band.SetEditable(false);
    Node(CheckTree, "05-")->setCheckState(0, Qt::Checked);
    // With the band locked, the attempted tick is undone on the item itself and the record keeps
    // "02;08;".
    EXPECT_EQ(Node(CheckTree, "05-")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(Field("XM_TASKCODE"), "02;08;");
}

// The first Backspace only selects the whole text and leaves the record alone; the second empties
// KT_NAME and its code column KT_NAMECODE.
TEST_F(BandWidgetsTest, BackspaceSelectsThenClearsTheCodeAndItsSecondColumn) {
    Open("T_XM_BASEINFO");
    QLineEdit* kind = Line("dbKT_NAME");
    kind->setFocus();
    // Clearing any selection ensures the first Backspace starts from the unselected state the test
    // describes.
    kind->deselect();
    QTest::keyClick(kind, Qt::Key_Backspace);
    EXPECT_EQ(kind->selectedText(), kind->text());
    EXPECT_FALSE(Field("KT_NAME").empty());
    QTest::keyClick(kind, Qt::Key_Backspace);
    EXPECT_EQ(Field("KT_NAME"), "");
    EXPECT_EQ(Field("KT_NAMECODE"), "");
    EXPECT_TRUE(kind->text().isEmpty());
}

// Focusing a picker field of a locked band leaves the code tree empty.
TEST_F(BandWidgetsTest, LockedBandOpensNoPicker) {
    Open("T_XM_BASEINFO");
    Band.SetEditable(false);
    Line("dbXK_NAME")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(CodeTree->topLevelItemCount(), 0);
}

// The required XM_NAME edit is shaded (200, 232, 255) and limited to 200 bytes.
TEST_F(BandWidgetsTest, RequiredColourAndByteLimits) {
    Open("T_XM_BASEINFO");
    auto* name = dynamic_cast<TTextEditWrapper*>(Controls.Find("dbXM_NAME"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->BackColor(), QColor(200, 232, 255));
    EXPECT_EQ(name->MaxBytes(), 200);
    // 150 Chinese characters (300 bytes) arrive from the input method; the edit keeps the first 100.
    QLineEdit* edit = name->Edit();
    edit->setFocus();
    // With the text selected, the committed input replaces it instead of being appended.
    edit->selectAll();
    QInputMethodEvent typed;
    typed.setCommitString(QString(150, QChar(0x6C34)));
    QApplication::sendEvent(edit, &typed);
    EXPECT_EQ(edit->text().size(), 100);
    QTest::keyClick(edit, Qt::Key_Tab);
    // Tab leaves the field and commits it; the 100 kept characters become 200 bytes in the stored
    // string, which is exactly MaxBytes.
    EXPECT_EQ(Records->FieldByName("XM_NAME").AsString().size(), 200u);
}

// Stands in for the photo editor: it records the current value it was given and returns the preset
// Answer without showing any window.
class ScriptedPhotoEditor : public TPhotoEditor {
public:
    std::optional<std::filesystem::path> EditPhoto(const std::string& current) override {
        Seen = current;
        return Answer;
    }
    std::string Seen;
    std::optional<std::filesystem::path> Answer;
};

class PhotoTest : public BandWidgetsTest {
protected:
    // The photo editor is the editor's whose window holds the band.
    void SetUp() override {
        Band.setParent(&Window);
        // Only Photos is supplied in the editor context; Port is null and Clock is left default.
        SetEditorContext(Window, {.Port = nullptr, .Clock = {}, .Photos = &Editor});
    }
    void ClickPhoto() { QTest::mouseClick(Panel->findChild<TPictureBox*>("phWCR_PHOTO"), Qt::LeftButton); }
    ScriptedPhotoEditor Editor;
    test::TTempFolder Temp;
};

// A 40×50 JPEG chosen on the last person record ends up stored as non-empty text in WCR_PHOTO. The
// record is back in Browse state, the returned file is deleted, and the picture box shows a 40×50
// image.
TEST_F(PhotoTest, ChosenPictureIsStoredAsBase64AndTheFileDeleted) {
    Open("T_XM_PERSON");
    Records->Last();
    const std::filesystem::path file = Temp / "photo.jpg";
    QImage picture(40, 50, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(QString::fromStdString(file.string()), "JPG"));
    Editor.Answer = file;
    ClickPhoto();
    EXPECT_FALSE(std::filesystem::exists(file));
    const std::string stored = Records->FieldByName("WCR_PHOTO").AsString();
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(Records->State(), TDataSetState::Browse);
    EXPECT_EQ(Panel->findChild<TPictureBox*>("phWCR_PHOTO")->Image().size(), QSize(40, 50));
}

// One refused file: Label names the test instance, Size is how many 'x' bytes are written, and
// Message is a substring expected in the refusal.
struct TBadPhoto {
    const char* Label;
    std::size_t Size;
    const char* Message;
};

class BadPhotoTest : public PhotoTest, public ::testing::WithParamInterface<TBadPhoto> {};

// The editor receives the field's current value; the refused file is still deleted, and the field
// keeps its old value.
TEST_P(BadPhotoTest, IsRefusedWithAMessageAndLeavesTheRecord) {
    Open("T_XM_PERSON");
    const std::string before = Records->FieldByName("WCR_PHOTO").AsString();
    const std::filesystem::path file = Temp / "photo.jpg";
    WriteFileAtomic(file, std::string(GetParam().Size, 'x'));
    Editor.Answer = file;
    ClickPhoto();
    EXPECT_EQ(Editor.Seen, before);
    ASSERT_EQ(Ui.Messages().size(), 1u);
    EXPECT_NE(Ui.Messages()[0].find(GetParam().Message), std::string::npos) << Ui.Messages()[0];
    EXPECT_EQ(Records->FieldByName("WCR_PHOTO").AsString(), before);
    EXPECT_FALSE(std::filesystem::exists(file));
}

// 1000 bytes of 'x' are not a picture; 10 × 1024 × 1024 + 1 = 10485761 bytes is one byte over the
// 10MB limit.
INSTANTIATE_TEST_SUITE_P(Cases, BadPhotoTest,
                         ::testing::Values(TBadPhoto{"NotAPicture", 1000, "不是可以识别的图片"},
                                           TBadPhoto{"Over10MB", 10 * 1024 * 1024 + 1, "超过10MB"}),
                         [](const auto& info) { return std::string(info.param.Label); });

} // namespace
} // namespace vorax
