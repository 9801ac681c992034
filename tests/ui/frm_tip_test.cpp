/*
 * Tests TFrmTip, the modal text window. The text keeps its content with every line ending turned
 * into "\n", sits in a read-only memo that wraps at the widget width without a horizontal scroll
 * bar, has its refusal lines coloured red, and closes with BtnClose.
 */
#include "ui/frm_tip.h"
#include "ui/support/qt_test.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

namespace vorax {
namespace {

TEST(FrmTip, ShowsTheTextUnchangedWithItsLineBreaks) {
    // The "\r\n" pair and the lone trailing "\r" both become "\n"; the double space and the empty
    // line are kept.
    TFrmTip form(QStringLiteral("第一行：错误\r\n第二行  两个空格\n\n第四行\r"));
    form.show();
    EXPECT_EQ(form.size(), QSize(575, 317));
    EXPECT_EQ(form.Title(), QStringLiteral("提示："));
    auto* memo = test::Child<QPlainTextEdit>(form, QStringLiteral("memTip"));
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("第一行：错误\n第二行  两个空格\n\n第四行\n"));
}

// Refusals are red; a note among them keeps the ordinary colour.
TEST(FrmTip, OnlyRefusalLinesAreRed) {
    TFrmTip form(
        QStringLiteral("“项目名称”不能为空！\r\n说明：补齐后可再次检查。\r\n附件类型推荐意见没有达到最小的文件数量1"));
    auto* memo = test::Child<QPlainTextEdit>(form, QStringLiteral("memTip"));
    ASSERT_NE(memo, nullptr);
    // The colour is compared exactly, so it must match these RGB values; each text block is one
    // line, read through the format at its start.
    const QColor red(0xc0, 0x28, 0x2d);
    QList<bool> redLines;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
        redLines << (QTextCursor(block).charFormat().foreground().color() == red);
    EXPECT_EQ(redLines, QList<bool>({true, false, true}));
}

TEST(FrmTip, IsModalAndClosesWithItsCloseButton) {
    TFrmTip form(QStringLiteral("内容"));
    bool wasModal = false;
    // isModal is read inside ExecWhile, while the dialog is running.
    test::ExecWhile(form, [&wasModal](QDialog& dialog) {
        wasModal = dialog.isModal();
        test::Click(dialog, QStringLiteral("BtnClose"));
    });
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(form.isVisible());
}

} // namespace
} // namespace vorax
