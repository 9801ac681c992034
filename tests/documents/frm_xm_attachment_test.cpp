// The attachment page's widgets in local mode on the sample project.
#include "documents/frm_xm_attachment.h"

#include "base/text.h"
#include "documents/attachment_grid_model.h"
#include "documents/documents_test_util.h"
#include "support/scripted_ui.h"
#include "ui/support/qt_test.h"

#include <QColor>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

#include <gmock/gmock.h>

#include <functional>

namespace vorax {
namespace {

namespace fs = std::filesystem;
using test::Child;
using ::testing::ElementsAre;

// Runs `fill` on the intake dialog as soon as the page opens it.
void WhenIntakeOpens(const std::function<void(QWidget&)>& fill) {
    // A zero-delay timer fires on the next event-loop pass, while the page's click is still
    // waiting on the dialog. The callback finds the visible dialog by object name and runs fill.
    // If fill left the dialog open, it cancels it so the click can return.
    QTimer::singleShot(0, [fill] {
        QWidget* dialog = test::VisibleWindow(QStringLiteral("Form_FJLoad"));
        ASSERT_NE(dialog, nullptr);
        fill(*dialog);
        if (dialog->isVisible())
            test::Click(*dialog, QStringLiteral("imgCancel"));
    });
}

class FrmXMAttachmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Page.SetInputs(Work.LocalInputs());
        Page.resize(900, 500);
        Page.show();
        Page.ShowAttachments();
    }
    QTreeWidget* Tree() const { return Child<QTreeWidget>(Page, QStringLiteral("tvAttachType")); }
    QTableView* View() const { return Child<QTableView>(Page, QStringLiteral("grdAttachment")); }
    QPushButton* Button(const char* name) const { return Child<QPushButton>(Page, QString::fromUtf8(name)); }
    // setCurrentItem alone does not emit itemClicked, so the signal is emitted by hand for the
    // page to react.
    void SelectType(int index) {
        Tree()->setCurrentItem(Tree()->topLevelItem(0)->child(index));
        emit Tree()->itemClicked(Tree()->currentItem(), 0);
    }
    // Returns the grid memos converted to UTF-8, in row order, so they can be compared with
    // literal lists.
    std::vector<std::string> GridMemos() const {
        std::vector<std::string> memos;
        for (const TAttachFile& row : Page.Grid().Rows())
            memos.push_back(Utf8(row.Memo));
        return memos;
    }

    test::TSampleWork Work;
    test::TScopedScriptedUi Port;
    TFrmXMAttachment Page;
};

TEST_F(FrmXMAttachmentTest, ShowsTypesAsATreeAndAllFilesSortedByTypeThenPosition) {
    QTreeWidgetItem* root = Tree()->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("附件目录"));
    ASSERT_EQ(root->childCount(), 7);
    EXPECT_EQ(root->child(6)->text(0), QStringLiteral("其他证明材料"));
    EXPECT_TRUE(root->isExpanded());
    // All eight sample files are listed before any type is chosen.
    ASSERT_EQ(Page.Grid().rowCount(), 8);
    EXPECT_EQ(Page.Grid().headerData(4, Qt::Horizontal, Qt::DisplayRole), QStringLiteral("文件大小(KB)"));
    const auto& rows = Page.Grid().Rows();
    // Each pair of neighbouring rows must be ordered by type name, then by ID within a type.
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_TRUE(rows[i - 1].AttachName < rows[i].AttachName ||
                    (rows[i - 1].AttachName == rows[i].AttachName && rows[i - 1].ID < rows[i].ID));
    EXPECT_EQ(Page.Grid().data(Page.Grid().index(1, 0), Qt::BackgroundRole), QVariant(QColor(255, 255, 205)));
    EXPECT_FALSE(Page.Grid().data(Page.Grid().index(0, 0), Qt::BackgroundRole).isValid());
    // The move buttons appear only after a type is chosen.
    EXPECT_FALSE(Button("btnPrior")->isVisible());

    SelectType(1);
    EXPECT_THAT(GridMemos(), ElementsAre("东湖市水务集团有限公司应用证明", "南屏市自来水有限公司应用证明",
                                         "滨海水务发展有限公司应用证明（扫描件）"));
    EXPECT_TRUE(Button("btnPrior")->isVisible());
}

TEST_F(FrmXMAttachmentTest, MovingUpSwapsWithTheRowAboveAndKeepsTheCursorOnTheFile) {
    SelectType(1);
    // Moving row 2 up swaps it with row 1 and keeps the cursor on it. The model changes too: its
    // item at position 1 is the moved file, recognised by its MD5, and now has ID 2.
    View()->selectRow(2);
    test::Click(Page, QStringLiteral("btnPrior"));
    EXPECT_THAT(GridMemos(), ElementsAre("东湖市水务集团有限公司应用证明", "滨海水务发展有限公司应用证明（扫描件）",
                                         "南屏市自来水有限公司应用证明"));
    EXPECT_EQ(View()->currentIndex().row(), 1);
    const TAttachFile& moved = Work.Data().AttachFileLists.FindByAttachName(Gbk("应用证明"))->Items(1);
    EXPECT_EQ(moved.ID, 2);
    EXPECT_EQ(moved.MD5, "57262951CA5E928045AB51109C695D4C");
    // Two moves down from row 1 end on row 2, the last row of this type's three.
    test::Click(Page, QStringLiteral("btnNext"));
    test::Click(Page, QStringLiteral("btnNext"));
    EXPECT_EQ(View()->currentIndex().row(), 2);
}

TEST_F(FrmXMAttachmentTest, AddThroughTheIntakeDialogShowsTheNewRow) {
    const fs::path file = test::WriteFile(Work.Scratch(), "新证明.pdf", test::PdfBytes());
    Port.QueueFile(file);
    // The dialog gets type index 2, the queued pick and a memo. The grid grows to nine rows, and
    // the cursor lands on the new row with ID 2 within its type.
    WhenIntakeOpens([](QWidget& dialog) {
        Child<QComboBox>(dialog, QStringLiteral("cbbAttachType"))->setCurrentIndex(2);
        test::Click(dialog, QStringLiteral("BtnAddFile"));
        test::Type(dialog, QStringLiteral("edtMemo"), QStringLiteral("2024年经济效益"));
        test::Click(dialog, QStringLiteral("imgOk"));
    });
    test::Click(Page, QStringLiteral("BtnAddAttach"));
    ASSERT_EQ(Page.Grid().rowCount(), 9);
    const TAttachFile& current = Page.Grid().Rows()[static_cast<std::size_t>(View()->currentIndex().row())];
    EXPECT_EQ(Utf8(current.Memo), "2024年经济效益");
    EXPECT_EQ(current.ID, 2);
}

TEST_F(FrmXMAttachmentTest, AddRefusesBeforeTheDialogOnceTheProjectHoldsAttachNoFiles) {
    // Setting AttachNo to 8 matches the eight files already present, so the add is refused before
    // any dialog opens.
    Work.Data().Info.AttachNo = 8;
    test::Click(Page, QStringLiteral("BtnAddAttach"));
    EXPECT_THAT(Port.Messages(), ElementsAre("提示：|  添加附件失败，已经达到最大的附件上传数！"));
}

TEST_F(FrmXMAttachmentTest, DeleteAsksAndRemovesTheRowOnYesOnly) {
    View()->selectRow(0);
    // The first answer, No, keeps the row; the second, Yes, removes it. The same question is asked
    // both times.
    Port.QueueAnswer(TMsgResult::No);
    test::Click(Page, QStringLiteral("DelAddAttach"));
    EXPECT_EQ(Page.Grid().rowCount(), 8);
    Port.QueueAnswer(TMsgResult::Yes);
    test::Click(Page, QStringLiteral("DelAddAttach"));
    EXPECT_EQ(Page.Grid().rowCount(), 7);
    EXPECT_THAT(Port.Messages(),
                ElementsAre("提示：|删除后数据不可恢复，是否删除？", "提示：|删除后数据不可恢复，是否删除？"));
}

TEST_F(FrmXMAttachmentTest, DoubleClickChangesTheDescription) {
    View()->selectRow(0);
    const std::string guid = Page.Grid().Rows()[0].FileGuid;
    // Double-clicking a row opens the dialog to change the description. Only the memo changes, and
    // the row keeps its file GUID.
    WhenIntakeOpens([](QWidget& dialog) {
        test::Type(dialog, QStringLiteral("edtMemo"), QStringLiteral("新的说明"));
        test::Click(dialog, QStringLiteral("imgOk"));
    });
    emit View()->doubleClicked(View()->currentIndex());
    EXPECT_EQ(Utf8(Page.Grid().Rows()[0].Memo), "新的说明");
    EXPECT_EQ(Page.Grid().Rows()[0].FileGuid, guid);
}

struct TEditCase {
    TProjectStatus Status;
    bool Editable;
};

class EditRuleTest : public FrmXMAttachmentTest, public ::testing::WithParamInterface<TEditCase> {};

TEST_P(EditRuleTest, ButtonsFollowTheEditRulePreviewStaysEnabled) {
    TAttachPageInputs inputs = Work.LocalInputs();
    inputs.Status = GetParam().Status;
    Page.SetInputs(inputs);
    Page.ShowAttachments();
    for (const char* name : {"BtnAddAttach", "DelAddAttach", "BtnSave"})
        EXPECT_EQ(Button(name)->isEnabled(), GetParam().Editable) << name;
    EXPECT_TRUE(Button("PreAddAttach")->isEnabled());
}

// Fills the status fields in declaration order, with the fifth field fixed at "N".
TProjectStatus Status(const char* commit, const char* tj, const char* comtrol, const char* recommit,
                      const char* notCommitTime) {
    return {commit, tj, comtrol, recommit, "N", notCommitTime};
}

// Editing is allowed when nothing is set. The commit flag alone, the tj flag alone or the comtrol
// flag alone locks the page. Commit with tj and recommit set, or comtrol with notCommitTime set,
// unlocks it again.
INSTANTIATE_TEST_SUITE_P(Statuses, EditRuleTest,
                         ::testing::Values(TEditCase{Status("N", "N", "N", "N", "N"), true},
                                           TEditCase{Status("Y", "N", "N", "N", "N"), false},
                                           TEditCase{Status("N", "Y", "N", "N", "N"), false},
                                           TEditCase{Status("Y", "Y", "N", "Y", "N"), true},
                                           TEditCase{Status("N", "N", "Y", "N", "N"), false},
                                           TEditCase{Status("N", "N", "Y", "N", "Y"), true}));

} // namespace
} // namespace vorax
