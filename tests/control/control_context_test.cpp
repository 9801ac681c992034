// Each control in a process has its own port: its dialogs belong to it, not to another control.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QTableView>

#include "base/files.h"
#include "base/text.h"
#include "control/vorax.h"
#include "control_fixture.h"
#include "documents/frm_xm_attachment.h"
#include "forms/editor_context_of.h"
#include "forms/frm_xm_edit.h"
#include "ui/qt_ui.h"

namespace vorax {
namespace {

using ControlContextTest = test::TControlTest;

// The widget a control-owned message box of `control` belongs to.
QWidget* MessageOwner(TVORAX& control) {
    auto* port = dynamic_cast<TQtUi*>(control.Context().Port);
    if (!port)
        return nullptr;
    QWidget* owner = nullptr;
    port->QueueModalAnswer([&](QDialog& dialog) {
        owner = dialog.parentWidget();
        return 0;
    });
    TMessage message;
    message.Text = Gbk("测试");
    message.Caption = Gbk("提示");
    message.Owner = TOwner::Control;
    control.Context().Ui().MessageBox(message);
    return owner;
}

TEST_F(ControlContextTest, TwoControlsOwnTheirOwnDialogs) {
    TQtUi desktop;
    TScopedUi installed(desktop);
    TVORAX first;
    TVORAX second;
    ASSERT_NE(first.Context().Port, nullptr);
    EXPECT_NE(first.Context().Port, second.Context().Port);
    EXPECT_NE(first.Context().Port, &desktop);
    EXPECT_EQ(MessageOwner(first), &first);
    EXPECT_EQ(MessageOwner(second), &second);
}

// The buttons on a control's pages (the editor's toolbar, the attachment page) and the frames inside its
// editor reach that control's port and photo dialog, never another control's or the process default.
TEST_F(ControlContextTest, PagesOfTwoControlsReachTheirOwnPorts) {
    std::filesystem::create_directories(Home / "packages");
    test::TScriptedUi ports[2];
    std::unique_ptr<TVORAX> controls[2];
    for (int i = 0; i < 2; ++i) {
        const auto package = Home / "packages" / ("project" + std::to_string(i) + ".dat");
        test::PackFolder(test::SharedSamples() / "award3" / "project", package);
        controls[i] = std::make_unique<TVORAX>(ports[i]);
        controls[i]->LoadXMProject(PathToGbk(package));
        ASSERT_NE(controls[i]->TemplateData(), nullptr) << ::testing::PrintToString(ports[i].Messages());
    }
    // Packing the fixtures above spoke to the process default port.
    Ui.Clear();
    for (int i = 0; i < 2; ++i) {
        TVORAX& control = *controls[i];
        ports[0].Clear();
        ports[1].Clear();
        control.Editor()->findChild<QPushButton*>("BtnSave")->click();
        EXPECT_THAT(ports[i].WaitTexts(), ::testing::Contains("正在保存数据文件，请等待....."));

        control.BtnXMAttachmentClick();
        control.AttachmentPage()->findChild<QTableView*>("grdAttachment")->selectRow(0);
        ports[i].QueueAnswer(TMsgResult::No);
        control.AttachmentPage()->findChild<QPushButton*>("DelAddAttach")->click();
        EXPECT_THAT(ports[i].Messages(), ::testing::Contains("提示：|删除后数据不可恢复，是否删除？"));

        EXPECT_THAT(ports[1 - i].Interactions(), ::testing::IsEmpty()) << "control " << i;
        ASSERT_NE(control.Editor()->CurrentFrame(), nullptr);
        EXPECT_EQ(EditorContextOf(control.Editor()->CurrentFrame()->Widget()).Photos, control.Context().Photos);
    }
    EXPECT_NE(controls[0]->Context().Photos, controls[1]->Context().Photos);
    for (const auto& heard : Ui.Interactions())
        ADD_FAILURE() << "the process default port: " << heard.Kind << " " << Utf8(heard.Text);
}

TEST_F(ControlContextTest, WithoutAQtPortTheControlUsesTheProcessDefault) {
    TVORAX control;
    EXPECT_EQ(control.Context().Port, nullptr);
    EXPECT_EQ(&control.Context().Ui(), &Ui);
}

} // namespace
} // namespace vorax
