/*
 * Tests TQtUi, the Qt side of the message box, wait dialog, upload progress and upload choice
 * prompts. The fixture registers its TQtUi with SetUi for the whole test, so free functions such
 * as ShowMessageBox reach it. Modal dialogs never block a test. QueueModalAnswer hands the next
 * dialog to a callback, which inspects it, presses a button and returns the dialog's result.
 * QueueMessageAnswer only names the result to press. Modeless windows are found among the visible
 * top-level windows by object name, and their labels, bars and buttons are found by child name.
 */
#include "base/text.h"
#include "ui/qt_message_box.h"
#include "ui/qt_ui.h"
#include "ui/support/qt_test.h"

#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>

namespace vorax {
namespace {

using test::Child;
using test::VisibleWindow;

class QtUiTest : public ::testing::Test {
protected:
    // Registers this test's UI so ShowMessageBox and the other free functions use it.
    QtUiTest() { SetUi(&Ui); }
    // Clears the registration before Ui is destroyed, so nothing later reaches a dead object.
    ~QtUiTest() override { SetUi(nullptr); }

    TQtUi Ui;
};

TEST_F(QtUiTest, MessageBoxShowsCaptionTextButtonsAndIconOnItsOwner) {
    QWidget mainWindow;
    Ui.SetOwnerWidget(TOwner::Application, &mainWindow);
    QStringList seen;
    // The callback runs while the box is open. It records what the box shows, presses No and hands
    // back the box's own result as the answer.
    Ui.QueueModalAnswer([&seen, &mainWindow](QDialog& dialog) {
        auto& box = static_cast<TMessageDialog&>(dialog);
        seen << box.Title() << box.Text() << box.Button(QMessageBox::Yes)->text()
             << box.Button(QMessageBox::No)->text();
        EXPECT_EQ(box.Icon(), QMessageBox::Question);
        EXPECT_EQ(box.parentWidget(), &mainWindow);
        EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint);
        box.Button(QMessageBox::No)->click();
        return box.result();
    });
    // The text comes first and the caption second: box.Title() reads the second argument. The Gbk
    // bytes come back in the box as the same Unicode text.
    const TMsgResult answer = ShowMessageBox(Gbk("网络连接失败，是否使用代理服务器连接网络？"), Gbk("提示："),
                                             TMsgButtons::YesNo, TMsgIcon::Question);
    EXPECT_EQ(answer, TMsgResult::No);
    // The button texts carry the &Y and &N mnemonics, not the plain words.
    EXPECT_EQ(seen, QStringList({QStringLiteral("提示："), QStringLiteral("网络连接失败，是否使用代理服务器连接网络？"),
                                 QStringLiteral("是(&Y)"), QStringLiteral("否(&N)")}));
}

struct TAnswerCase {
    TMsgButtons Buttons;
    TMsgResult Answer;
};

class QtUiAnswerTest : public QtUiTest, public ::testing::WithParamInterface<TAnswerCase> {};

// Whatever button set is shown, the queued result must come back unchanged from ShowMessageBox.
TEST_P(QtUiAnswerTest, TheQueuedAnswerPressesItsButton) {
    Ui.QueueMessageAnswer(GetParam().Answer);
    EXPECT_EQ(ShowMessageBox("text", "caption", GetParam().Buttons), GetParam().Answer);
}

// One case per button set. The sets with Cancel answer Cancel, so a button other than the first is
// also reached.
INSTANTIATE_TEST_SUITE_P(Buttons, QtUiAnswerTest,
                         ::testing::Values(TAnswerCase{TMsgButtons::Ok, TMsgResult::Ok},
                                           TAnswerCase{TMsgButtons::OkCancel, TMsgResult::Cancel},
                                           TAnswerCase{TMsgButtons::YesNo, TMsgResult::Yes},
                                           TAnswerCase{TMsgButtons::YesNoCancel, TMsgResult::Cancel}));

// A Control owner with no control widget set falls back to the application widget. Once a control
// is set, it is used. TOwner::None gives a box without a parent.
TEST_F(QtUiTest, OwnersFallBackFromControlToApplication) {
    QWidget application;
    QWidget control;
    QList<QWidget*> parents;
    auto record = [&parents](QDialog& dialog) {
        parents << dialog.parentWidget();
        // Answers Ok without pressing any button, so each MessageBox call returns at once.
        return static_cast<int>(QMessageBox::Ok);
    };
    TMessage message{"t", "c", TMsgButtons::Ok, TMsgIcon::None, TOwner::Control, false};
    Ui.SetOwnerWidget(TOwner::Application, &application);
    Ui.QueueModalAnswer(record);
    Ui.MessageBox(message);
    Ui.SetOwnerWidget(TOwner::Control, &control);
    Ui.QueueModalAnswer(record);
    Ui.MessageBox(message);
    message.Owner = TOwner::None;
    Ui.QueueModalAnswer(record);
    Ui.MessageBox(message);
    // The parents are in call order: fallback, control, none.
    EXPECT_EQ(parents, QList<QWidget*>({&application, &control, nullptr}));
}

TEST_F(QtUiTest, WaitDialogShowsModelessAndClosesWithItsHandle) {
    auto wait = Ui.ShowWait(Gbk("正在保存文件，请等待....."), TOwner::Control);
    QWidget* window = VisibleWindow(QStringLiteral("Form_Wait"));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(Child<QLabel>(*window, QStringLiteral("lblMessage"))->text(),
              QStringLiteral("正在保存文件，请等待....."));
    wait->SetMessage(Gbk("正在下载PDF文件，请等待......."));
    wait->Repaint();
    EXPECT_EQ(Child<QLabel>(*window, QStringLiteral("lblMessage"))->text(),
              QStringLiteral("正在下载PDF文件，请等待......."));
    // The bar shows the raw value: 50 out of 200 reads back as 50, not as a percentage.
    wait->ProgressBegin(200);
    wait->Progress(50);
    EXPECT_EQ(Child<QProgressBar>(*window, QStringLiteral("progressBar"))->value(), 50);
    // Destroying the handle is what closes the window.
    wait.reset();
    EXPECT_EQ(VisibleWindow(QStringLiteral("Form_Wait")), nullptr);
}

// Both handles outlive the widget they were shown on. Calls on them afterwards must not crash, and
// the test expects Continue() to report false once the owner is gone.
TEST_F(QtUiTest, WaitDialogOutlivedByItsHandleWhenTheOwnerGoesFirst) {
    auto owner = std::make_unique<QWidget>();
    Ui.SetOwnerWidget(TOwner::Application, owner.get());
    auto wait = Ui.ShowWait("x", TOwner::Application);
    auto upload = Ui.ShowUploadProgress();
    owner.reset();
    wait->SetMessage("y");
    wait->Progress(1);
    EXPECT_FALSE(upload->Continue());
}

TEST_F(QtUiTest, UploadProgressStopsWhenTheUserPressesStop) {
    auto upload = Ui.ShowUploadProgress();
    QWidget* window = VisibleWindow(QStringLiteral("Form_WaitUp"));
    ASSERT_NE(window, nullptr);
    // Before Stop is pressed, progress updates leave Continue() true.
    upload->SetProgress(1, 4);
    EXPECT_TRUE(upload->Continue());
    test::Click(*window, QStringLiteral("btnStop"));
    EXPECT_FALSE(upload->Continue());
    // Stop sticks: a later progress update does not reset it.
    upload->SetProgress(2, 4);
    EXPECT_FALSE(upload->Continue());
}

struct TChoiceCase {
    const char* Control;
    TUploadChoice Choice;
};

class QtUiChoiceTest : public QtUiTest, public ::testing::WithParamInterface<TChoiceCase> {};

// Each button closes the choice dialog with its own choice. The title-bar close counts as Exit,
// the same as btnExit.
TEST_P(QtUiChoiceTest, UploadChoiceFollowsTheButton) {
    Ui.QueueModalAnswer([](QDialog& dialog) {
        // GetParam is static in WithParamInterface, so this capture-less lambda can call it.
        test::Click(dialog, QString::fromUtf8(GetParam().Control));
        return dialog.result();
    });
    EXPECT_EQ(Ui.AskUploadChoice(), GetParam().Choice);
}

INSTANTIATE_TEST_SUITE_P(Controls, QtUiChoiceTest,
                         ::testing::Values(TChoiceCase{"btnContinue", TUploadChoice::Resume},
                                           TChoiceCase{"btnCancelUp", TUploadChoice::Cancel},
                                           TChoiceCase{"btnExit", TUploadChoice::Exit},
                                           TChoiceCase{"btnTitleClose", TUploadChoice::Exit}));

} // namespace
} // namespace vorax
