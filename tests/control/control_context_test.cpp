// Each control in a process has its own port: its dialogs belong to it, not to another control.
#include <gtest/gtest.h>

#include <QDialog>

#include "base/text.h"
#include "control/vorax.h"
#include "control_fixture.h"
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

TEST_F(ControlContextTest, WithoutAQtPortTheControlUsesTheProcessDefault) {
    TVORAX control;
    EXPECT_EQ(control.Context().Port, nullptr);
    EXPECT_EQ(&control.Context().Ui(), &Ui);
}

} // namespace
} // namespace vorax
