#include "ui/title_strip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QWindow>

#include <algorithm>

namespace vorax {

TTitleStrip::TTitleStrip(const QString& title, QWidget* parent) : QFrame(parent), FTitle(new QLabel(title, this)) {
    setObjectName(QStringLiteral("titleStrip"));
    setFixedHeight(std::max(kHeight, fontMetrics().height() + 10));
    FTitle->setObjectName(QStringLiteral("titleLabel"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 2, 0);
    layout->setSpacing(0);
    layout->addWidget(FTitle, 1);
}

QString TTitleStrip::Title() const { return FTitle->text(); }

QToolButton* TTitleStrip::AddCloseButton(const QString& objectName) {
    auto* button = new QToolButton(this);
    button->setObjectName(objectName);
    button->setProperty("role", QStringLiteral("stripClose"));
    button->setText(QStringLiteral("×"));
    button->setToolTip(QStringLiteral("关闭"));
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(height() - 4, height() - 4);
    connect(button, &QToolButton::clicked, this, &TTitleStrip::CloseRequested);
    layout()->addWidget(button);
    return button;
}

void TTitleStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QFrame::mousePressEvent(event);
    // The window manager moves the window where it can (Wayland allows nothing else).
    if (QWindow* handle = window()->windowHandle(); handle && handle->startSystemMove()) {
        event->accept();
        return;
    }
    FDragging = true;
    FGrabOffset = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
    event->accept();
}

void TTitleStrip::mouseMoveEvent(QMouseEvent* event) {
    if (!FDragging || !(event->buttons() & Qt::LeftButton))
        return QFrame::mouseMoveEvent(event);
    window()->move(event->globalPosition().toPoint() - FGrabOffset);
    event->accept();
}

void TTitleStrip::mouseReleaseEvent(QMouseEvent* event) {
    FDragging = false;
    QFrame::mouseReleaseEvent(event);
}

} // namespace vorax
