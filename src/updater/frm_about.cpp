/*
 * Shows the updater's about box: its logo, with a bold title and the version beside it. The labels
 * let mouse presses pass through, so a press on the body reaches mousePressEvent and accepts the
 * dialog.
 */
#include "updater/frm_about.h"

#include "ui/ui_style.h"
#include "updater/update_pixmaps.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vorax {

TFrmAbout::TFrmAbout(QWidget* parent) : TFramelessDialog(QStringLiteral("关于"), QSize(340, 170), parent) {
    setObjectName(QStringLiteral("FrmAbout"));
    // A click anywhere closes it too, but nothing would say so.
    AddStripClose(QStringLiteral("btnTitleClose"));
    auto* row = new QHBoxLayout(Body());
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(16);
    auto* logo = new QLabel(Body());
    logo->setPixmap(UpdateLogo());
    row->addWidget(logo);
    auto* column = new QVBoxLayout();
    auto* title = new QLabel(QStringLiteral("自动升级程序"), Body());
    title->setObjectName(QStringLiteral("lblTitle"));
    // 16/12 turns 12-pixel text into 16-pixel text, scaled from the desktop's size.
    QFont large = UiFont(16.0 / 12.0);
    large.setBold(true);
    title->setFont(large);
    // VORAX_VERSION must expand to a string literal, since it is joined to the text at compile
    // time.
    auto* version = new QLabel(QStringLiteral("版本 " VORAX_VERSION), Body());
    version->setObjectName(QStringLiteral("lblVersion"));
    column->addStretch(1);
    column->addWidget(title);
    column->addWidget(version);
    column->addStretch(1);
    row->addLayout(column, 1);
    // Clicks on the labels reach the window, which closes on any click.
    for (QLabel* label : {logo, title, version})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TFrmAbout::mousePressEvent(QMouseEvent*) {
    // Any mouse button accepts the dialog.
    accept();
}

} // namespace vorax
