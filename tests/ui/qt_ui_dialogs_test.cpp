/*
 * Tests TQtUi's dialog methods end to end. The fixture installs Ui through SetUi and removes it
 * afterwards. QueueModalAnswer queues a callback that receives the next modal dialog, drives it
 * and returns the exec result. The tests cover the proxy and project dialogs changing fields only
 * on accept, the tip window showing GBK text, file dialogs built from GBK filters, and refused
 * default-program targets.
 */
#include "base/text.h"
#include "support/test_env.h"
#include "ui/qt_message_box.h"
#include "ui/qt_ui.h"
#include "ui/support/qt_test.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>

#include <fstream>

namespace vorax {
namespace {

class QtUiDialogsTest : public ::testing::Test {
protected:
    QtUiDialogsTest() { SetUi(&Ui); }
    // Clearing the current UI in the destructor means no later test can reach this fixture's Ui
    // once it has been destroyed.
    ~QtUiDialogsTest() override { SetUi(nullptr); }

    TQtUi Ui;
};

TEST_F(QtUiDialogsTest, ProxyDialogStoresTrimmedFieldsOnOkOnly) {
    TProxyFields fields{"old.proxy", 3128, "u", "p"};
    // The first answer types new values and then rejects, so AskProxy returns false and fields
    // keep their old values.
    Ui.QueueModalAnswer([](QDialog& dialog) {
        EXPECT_EQ(test::Child<QLineEdit>(dialog, QStringLiteral("cxProxyPort"))->text(), QStringLiteral("3128"));
        test::Type(dialog, QStringLiteral("cxProxyServer"), QStringLiteral(" new.proxy "));
        test::Type(dialog, QStringLiteral("cxProxyPort"), QStringLiteral(" 8080 "));
        dialog.done(QDialog::Rejected);
        return dialog.result();
    });
    EXPECT_FALSE(Ui.AskProxy(fields));
    EXPECT_EQ(fields.Server, "old.proxy");

    Ui.QueueModalAnswer([](QDialog& dialog) {
        test::Type(dialog, QStringLiteral("cxProxyServer"), QStringLiteral(" new.proxy "));
        test::Type(dialog, QStringLiteral("cxProxyPort"), QStringLiteral(" 8080 "));
        test::Click(dialog, QStringLiteral("btnMinOK"));
        return dialog.result();
    });
    // On OK the trimmed server and port are stored, and the untouched user name stays "u".
    EXPECT_TRUE(Ui.AskProxy(fields));
    EXPECT_EQ(fields.Server, "new.proxy");
    EXPECT_EQ(fields.Port, 8080);
    EXPECT_EQ(fields.UserName, "u");
}

TEST_F(QtUiDialogsTest, ProjectInfoRefusalIsAMessageBoxAndTheSecondTryIsAccepted) {
    TProjectInfoFields fields{Gbk("模板"), Gbk("自然科学奖"), "N1", "C1", "2024", false};
    QStringList messages;
    // The refusal message box opens while the project dialog is running, so its answer is queued
    // from inside the first callback before OK is pressed. It records the box text and answers Ok,
    // and then the year 2023 and number N2 are accepted.
    Ui.QueueModalAnswer([this, &messages](QDialog& dialog) {
        Ui.QueueModalAnswer([&messages](QDialog& box) {
            messages << static_cast<TMessageDialog&>(box).Text();
            return static_cast<int>(QMessageBox::Ok);
        });
        dialog.show();
        test::Type(dialog, QStringLiteral("edtYear"), QStringLiteral("1989"));
        test::Click(dialog, QStringLiteral("imgOk"));
        EXPECT_TRUE(dialog.isVisible());
        test::Type(dialog, QStringLiteral("edtYear"), QStringLiteral("2023"));
        test::Type(dialog, QStringLiteral("edtAskNo"), QStringLiteral("N2"));
        test::Click(dialog, QStringLiteral("imgOk"));
        return dialog.result();
    });
    EXPECT_TRUE(Ui.EditProjectInfo(fields));
    EXPECT_EQ(messages, QStringList({QStringLiteral("项目年份填写不正确！")}));
    EXPECT_EQ(fields.Year, "2023");
    EXPECT_EQ(fields.ProjectNumber, "N2");
    // The check code was never typed into, so it keeps its original value.
    EXPECT_EQ(fields.CheckCode, "C1");

    // BtnClose rejects, so EditProjectInfo returns false.
    Ui.QueueModalAnswer([](QDialog& dialog) {
        test::Click(dialog, QStringLiteral("BtnClose"));
        return dialog.result();
    });
    EXPECT_FALSE(Ui.EditProjectInfo(fields));
}

TEST_F(QtUiDialogsTest, TipShowsTheGbkText) {
    QString shown;
    Ui.QueueModalAnswer([&shown](QDialog& dialog) {
        shown = test::Child<QPlainTextEdit>(dialog, QStringLiteral("memTip"))->toPlainText();
        test::Click(dialog, QStringLiteral("BtnClose"));
        return dialog.result();
    });
    // The GBK text is converted for display, and its "\r\n" shows as "\n".
    Ui.ShowTip(Gbk("表单【基本情况】：“项目名称”不能为空！\r\n第二条"));
    EXPECT_EQ(shown, QStringLiteral("表单【基本情况】：“项目名称”不能为空！\n第二条"));
}

TEST_F(QtUiDialogsTest, FileChoicesUseTheFiltersAndReturnThePickedPath) {
    test::TTempFolder folder;
    const std::filesystem::path pdf = folder / "推荐书.pdf";
    std::ofstream(pdf) << "%PDF";
    // The title and filter string are GBK bytes, and the start folder is the temp folder that
    // holds the PDF.
    TFileChoice choice{Gbk("选择文件"), Gbk("PDF文件 (*.pdf);;所有文件 (*.*)"), folder.Path(), ""};

    Ui.QueueModalAnswer([&pdf](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        EXPECT_EQ(files.windowTitle(), QStringLiteral("选择文件"));
        EXPECT_EQ(files.nameFilters(),
                  QStringList({QStringLiteral("PDF文件 (*.pdf)"), QStringLiteral("所有文件 (*)")}));
        EXPECT_EQ(files.fileMode(), QFileDialog::ExistingFile);
        files.selectFile(QString::fromStdString(pdf.string()));
        QMetaObject::invokeMethod(&files, "accept");
        return files.result();
    });
    // Selecting the file and accepting makes ChooseOpenFile return exactly that path.
    EXPECT_EQ(Ui.ChooseOpenFile(choice), pdf);

    Ui.QueueModalAnswer([](QDialog& dialog) {
        // The save dialog takes its default suffix from the first concrete pattern, "pdf", and
        // rejecting it yields std::nullopt.
        EXPECT_EQ(static_cast<QFileDialog&>(dialog).defaultSuffix(), QStringLiteral("pdf"));
        dialog.reject();
        return dialog.result();
    });
    EXPECT_EQ(Ui.ChooseSaveFile(choice), std::nullopt);
}

TEST_F(QtUiDialogsTest, RefusedTargetsAreNotOpened) {
    // A javascript URL and an empty string are refused targets, so nothing is opened and both
    // calls return false.
    EXPECT_FALSE(Ui.OpenWithDefaultProgram("javascript:alert(1)"));
    EXPECT_FALSE(Ui.OpenWithDefaultProgram(""));
}

} // namespace
} // namespace vorax
