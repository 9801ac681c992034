/*
 * Builds the shared borderless dialog shell. The constructor styles the window, scales its fixed
 * size by the desktop font, and stacks a title strip, a stretching body and a hidden button bar
 * inside a bordered frame. Subclasses fill Body() and call AddButton, which places each button
 * between the bar's two stretches and reveals the bar. The strip's close request goes through
 * reject(), so Escape, the strip button and the window manager's close all pass the same
 * FUserClosable check.
 */
#include "ui/frameless_dialog.h"

#include "ui/title_strip.h"
#include "ui/ui_style.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace vorax {

TFramelessDialog::TFramelessDialog(const QString& title, QSize size, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    ApplyStyle(*this);
    setWindowTitle(title.trimmed());
    // Laid out for 12-pixel text; a larger desktop font grows the window with it.
    setFixedSize((QSizeF(size) * FontScale()).toSize());

    // The frame draws the one-pixel border that the missing system border would have given.
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("windowFrame"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    auto* column = new QVBoxLayout(frame);
    // The one-pixel margins leave the frame's border visible around the strip, the body and the
    // bar.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    FStrip = new TTitleStrip(title, frame);
    connect(FStrip, &TTitleStrip::CloseRequested, this, &TFramelessDialog::reject);
    column->addWidget(FStrip);

    FBody = new QWidget(frame);
    FBody->setObjectName(QStringLiteral("body"));
    FBody->setAttribute(Qt::WA_StyledBackground);
    // Stretch factor 1 gives the body all height the strip and bar do not take.
    column->addWidget(FBody, 1);

    FBar = new QWidget(frame);
    FBar->setObjectName(QStringLiteral("buttonBar"));
    FBar->setAttribute(Qt::WA_StyledBackground);
    FBarLayout = new QHBoxLayout(FBar);
    FBarLayout->setContentsMargins(12, 7, 12, 7);
    FBarLayout->setSpacing(10);
    // Buttons are inserted between these two stretches, so the group of buttons stays centred in
    // the bar.
    FBarLayout->addStretch(1);
    FBarLayout->addStretch(1);
    FBar->hide();
    column->addWidget(FBar);
}

QString TFramelessDialog::Title() const {
    return FStrip->Title();
}

QPushButton* TFramelessDialog::AddButton(const QString& text, const QString& objectName) {
    auto* button = new QPushButton(text, FBar);
    button->setObjectName(objectName);
    // count() - 1 is the index of the trailing stretch, so each new button lands after the earlier
    // ones: after adding A and B the layout reads stretch, A, B, stretch.
    FBarLayout->insertWidget(FBarLayout->count() - 1, button);
    FBar->show();
    return button;
}

void TFramelessDialog::AddStripClose(const QString& objectName) {
    FStrip->AddCloseButton(objectName);
}

void TFramelessDialog::SetStayOnTop(bool on) {
    // Qt hides a visible window when its flags change, so this is best called before show().
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
}

void TFramelessDialog::CenterOnScreen() {
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect area = frameGeometry();
    // The available geometry leaves out panels and docks, so the centred window does not sit under
    // them.
    area.moveCenter(screen->availableGeometry().center());
    move(area.topLeft());
}

void TFramelessDialog::reject() {
    if (FUserClosable)
        QDialog::reject();
}

} // namespace vorax
