#include "ui/frm_tip.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace vorax {

TFrmTip::TFrmTip(const QString& text, QWidget* parent) : TFramelessDialog(QStringLiteral("提示："), QSize(575, 317), parent) {
    setObjectName(QStringLiteral("FrmTip"));
    AddStripClose(QStringLiteral("btnTitleClose"));

    auto* memo = new QPlainTextEdit(Body());
    memo->setObjectName(QStringLiteral("memTip"));
    memo->setProperty("role", QStringLiteral("alert"));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Texts built for Windows end their lines with CR LF; a lone CR would show as a glyph.
    memo->setPlainText(QString(text).replace(QRegularExpression(QStringLiteral("\r\n?")), QStringLiteral("\n")));

    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(memo);

    QPushButton* close = AddButton(QStringLiteral("关闭"), QStringLiteral("BtnClose"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &TFrmTip::accept);
}

} // namespace vorax
