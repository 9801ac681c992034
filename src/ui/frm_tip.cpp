#include "ui/frm_tip.h"

#include "ui/ui_style.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

namespace vorax {

bool IsRefusalLine(const QString& line) {
    static const QRegularExpression kRefusal(
        QStringLiteral("必须|不能|不得|不可|超过|没有达到|不在|应为|不正确|错误|为空|不符|尚未|未填|至少"));
    return kRefusal.match(line).hasMatch();
}

TFrmTip::TFrmTip(const QString& text, QWidget* parent)
    : TFramelessDialog(QStringLiteral("提示："), QSize(575, 317), parent) {
    setObjectName(QStringLiteral("FrmTip"));
    AddStripClose(QStringLiteral("btnTitleClose"));

    auto* memo = new QPlainTextEdit(Body());
    memo->setObjectName(QStringLiteral("memTip"));
    memo->setReadOnly(true);
    memo->setFont(UiFont(16.0 / 12.0));
    // Long findings wrap at the window's width instead of hiding behind a horizontal scroll bar.
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Texts built for Windows end their lines with CR LF; a lone CR would show as a glyph.
    memo->setPlainText(QString(text).replace(QRegularExpression(QStringLiteral("\r\n?")), QStringLiteral("\n")));
    // Only what refuses the project is red; notes and hints around it keep the ordinary colour.
    QTextCharFormat red;
    red.setForeground(QColor(0xc0, 0x28, 0x2d));
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        if (!IsRefusalLine(block.text()))
            continue;
        QTextCursor cursor(block);
        cursor.select(QTextCursor::BlockUnderCursor);
        cursor.mergeCharFormat(red);
    }

    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(memo);

    QPushButton* close = AddButton(QStringLiteral("关闭"), QStringLiteral("BtnClose"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &TFrmTip::accept);
}

} // namespace vorax
