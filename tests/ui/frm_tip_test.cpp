#include "ui/frm_tip.h"
#include "ui/support/qt_test.h"

#include <QPlainTextEdit>

namespace vorax {
namespace {

TEST(FrmTip, ShowsTheTextUnchangedWithItsLineBreaks) {
    TFrmTip form(QStringLiteral("第一行：错误\r\n第二行  两个空格\n\n第四行\r"));
    form.show();
    EXPECT_EQ(form.size(), QSize(575, 317));
    EXPECT_EQ(form.Title(), QStringLiteral("提示："));
    auto* memo = test::Child<QPlainTextEdit>(form, QStringLiteral("memTip"));
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("第一行：错误\n第二行  两个空格\n\n第四行\n"));
}

TEST(FrmTip, IsModalAndClosesWithItsCloseButton) {
    TFrmTip form(QStringLiteral("内容"));
    bool wasModal = false;
    test::ExecWhile(form, [&wasModal](QDialog& dialog) {
        wasModal = dialog.isModal();
        test::Click(dialog, QStringLiteral("BtnClose"));
    });
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(form.isVisible());
}

} // namespace
} // namespace vorax
