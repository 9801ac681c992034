// The intake dialog's widgets: type choice, file pick through the port, OK and description mode.
#include "documents/form_fj_load.h"

#include "base/text.h"
#include "documents/documents_test_util.h"
#include "support/scripted_ui.h"
#include "ui/support/qt_test.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gmock/gmock.h>

namespace vorax {
namespace {

namespace fs = std::filesystem;
using test::Child;
using ::testing::ElementsAre;

// Before each test the intake dialog is opened for the sample project's attachment types and
// shown. The scripted port records messages and serves queued file picks.
class FormFJLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        Form.OpenForTypes(Work.Data());
        Form.show();
    }
    QComboBox* Type() const { return Child<QComboBox>(Form, QStringLiteral("cbbAttachType")); }
    QLineEdit* FileBox() const { return Child<QLineEdit>(Form, QStringLiteral("edtFileName")); }

    test::TSampleWork Work;
    test::TScopedScriptedUi Port;
    TForm_FJLoad Form;
};

TEST_F(FormFJLoadTest, ListsTheTypesAndExplainsTheChosenOne) {
    EXPECT_EQ(Form.Title(), QStringLiteral("添加附件"));
    // The sample project has seven types, and no type is chosen when the dialog opens.
    ASSERT_EQ(Type()->count(), 7);
    EXPECT_EQ(Type()->currentIndex(), -1);
    Type()->setCurrentIndex(1);
    EXPECT_EQ(Child<QPlainTextEdit>(Form, QStringLiteral("memExplain"))->toPlainText(),
              QStringLiteral("应用单位出具并加盖公章的应用证明，最多10份。\n"));
    EXPECT_EQ(Child<QLabel>(Form, QStringLiteral("lblFileSize"))->text(), QStringLiteral("文件大小限制：2048KB"));
    EXPECT_EQ(Child<QLabel>(Form, QStringLiteral("lblMaxNum"))->text(), QStringLiteral("最大上传数量：10个"));
    // The count label carries its text but stays hidden for this type.
    EXPECT_FALSE(Child<QLabel>(Form, QStringLiteral("lblMaxNum"))->isVisible());
}

TEST_F(FormFJLoadTest, PickingNeedsATypeAndOffersItsExtensions) {
    test::Click(Form, QStringLiteral("BtnAddFile"));
    EXPECT_THAT(Port.Messages(), ElementsAre("提示|请先选择附件类型"));

    const fs::path file = test::WriteFile(Work.Scratch(), "证明.pdf", test::PdfBytes());
    // Type index 4 accepts pdf and jpg. The last port interaction holds the filter offered to the
    // file picker.
    Type()->setCurrentIndex(4); // "pdf, jpg"
    Port.QueueFile(file);
    test::Click(Form, QStringLiteral("BtnAddFile"));
    EXPECT_EQ(Port.Interactions().back().Text, "(*.pdf *.jpg)");
    EXPECT_EQ(FileBox()->text(), QStringLiteral("证明.pdf"));

    // Another type wants the file picked again.
    Type()->setCurrentIndex(0);
    // Changing the type clears the picked file. OK then fails on the empty name, and the dialog
    // stays open.
    EXPECT_TRUE(FileBox()->text().isEmpty());
    test::Type(Form, QStringLiteral("edtMemo"), QStringLiteral("说明"));
    test::Click(Form, QStringLiteral("imgOk"));
    EXPECT_EQ(Port.Messages().back(), "提示|文件名不能为空，请加载指定附件！");
    EXPECT_TRUE(Form.isVisible());
}

TEST_F(FormFJLoadTest, OkCopiesTheFileAndCloses) {
    const fs::path file = test::WriteFile(Work.Scratch(), "验收意见.pdf", test::PdfBytes());
    Type()->setCurrentIndex(0);
    Port.QueueFile(file);
    test::Click(Form, QStringLiteral("BtnAddFile"));
    test::Type(Form, QStringLiteral("edtMemo"), QStringLiteral("项目验收意见"));
    test::Click(Form, QStringLiteral("imgOk"));
    // On OK the file is copied into the attachment folder under Result().FileSaveName. Memo and
    // AttachName come back in GBK.
    EXPECT_TRUE(Form.Accepted());
    EXPECT_FALSE(Form.isVisible());
    EXPECT_EQ(Form.Result().Memo, Gbk("项目验收意见"));
    EXPECT_EQ(Form.Result().AttachName, Gbk("第三方评价证明"));
    EXPECT_TRUE(fs::exists(Work.AttachmentFolder() / Form.Result().FileSaveName));
}

TEST(FormFJLoadDescriptionTest, OnlyTheDescriptionCanChangeAndOnlyWhenAllowed) {
    test::TScopedScriptedUi port;
    TForm_FJLoad form;
    // Opening with the last argument false disables every input. OK then returns the old memo
    // unchanged.
    form.OpenForDescription(Gbk("应用证明"), Gbk("证明.pdf"), Gbk("旧说明"), false);
    form.show();
    for (const char* name : {"BtnAddFile", "cbbAttachType", "edtFileName", "edtMemo"})
        EXPECT_FALSE(Child<QWidget>(form, QString::fromUtf8(name))->isEnabled()) << name;
    EXPECT_EQ(Child<QLineEdit>(form, QStringLiteral("edtFileName"))->text(), QStringLiteral("证明.pdf"));
    test::Click(form, QStringLiteral("imgOk"));
    EXPECT_TRUE(form.Accepted());
    EXPECT_EQ(form.Result().Memo, Gbk("旧说明"));
}

} // namespace
} // namespace vorax
