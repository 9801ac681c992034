/*
 * Builds the title strip: a label that stretches across it, an optional close button appended at
 * the right end, and a TWindowDrag on the strip so that pressing it moves the window.
 */
#include "ui/title_strip.h"

#include "ui/window_drag.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

namespace vorax {

TTitleStrip::TTitleStrip(const QString& title, QWidget* parent) : QFrame(parent), FTitle(new QLabel(title, this)) {
    setObjectName(QStringLiteral("titleStrip"));
    // At least kHeight, taller when the font needs it: a font height of 20 gives 30.
    setFixedHeight(std::max(kHeight, fontMetrics().height() + 10));
    FTitle->setObjectName(QStringLiteral("titleLabel"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 2, 0);
    layout->setSpacing(0);
    layout->addWidget(FTitle, 1);
    TWindowDrag::Install(this);
}

QString TTitleStrip::Title() const {
    return FTitle->text();
}

QToolButton* TTitleStrip::AddCloseButton(const QString& objectName) {
    auto* button = new QToolButton(this);
    button->setObjectName(objectName);
    button->setProperty("role", QStringLiteral("stripClose"));
    button->setText(QStringLiteral("×"));
    button->setToolTip(QStringLiteral("关闭"));
    button->setFocusPolicy(Qt::NoFocus);
    // The fixed height is already set, so the button is a square 4 pixels smaller than the strip.
    button->setFixedSize(height() - 4, height() - 4);
    // Connecting the signal to a signal forwards the click as CloseRequested.
    connect(button, &QToolButton::clicked, this, &TTitleStrip::CloseRequested);
    layout()->addWidget(button);
    return button;
}

} // namespace vorax
