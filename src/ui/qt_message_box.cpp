#include "ui/qt_message_box.h"

#include "ui/qt_text.h"
#include "ui/ui_style.h"

#include <QPushButton>

namespace vorax {

namespace {

QMessageBox::StandardButtons ButtonsOf(TMsgButtons buttons) {
    switch (buttons) {
    case TMsgButtons::Ok:
        return QMessageBox::Ok;
    case TMsgButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case TMsgButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case TMsgButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(TMsgIcon icon) {
    switch (icon) {
    case TMsgIcon::None:
        return QMessageBox::NoIcon;
    case TMsgIcon::Information:
        return QMessageBox::Information;
    case TMsgIcon::Warning:
        return QMessageBox::Warning;
    case TMsgIcon::Error:
        return QMessageBox::Critical;
    case TMsgIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

std::unique_ptr<QMessageBox> BuildMessageBox(const TMessage& message, QWidget* owner) {
    auto box = std::make_unique<QMessageBox>(IconOf(message.Icon), ToQString(message.Caption),
                                             ToQString(message.Text), ButtonsOf(message.Buttons), owner);
    box->setObjectName(QStringLiteral("messageBox"));
    box->setTextFormat(Qt::PlainText);
    box->setWindowFlag(Qt::WindowStaysOnTopHint, message.TopMost);
    ApplyStyle(*box);
    const struct {
        QMessageBox::StandardButton Button;
        const char* Text;
    } labels[] = {{QMessageBox::Ok, "确定"}, {QMessageBox::Cancel, "取消"}, {QMessageBox::Yes, "是(&Y)"},
                  {QMessageBox::No, "否(&N)"}};
    for (const auto& label : labels)
        if (QAbstractButton* button = box->button(label.Button))
            button->setText(QString::fromUtf8(label.Text));
    return box;
}

QMessageBox::StandardButton ButtonOf(TMsgResult result) {
    switch (result) {
    case TMsgResult::Ok:
        return QMessageBox::Ok;
    case TMsgResult::Cancel:
        return QMessageBox::Cancel;
    case TMsgResult::Yes:
        return QMessageBox::Yes;
    case TMsgResult::No:
        return QMessageBox::No;
    }
    return QMessageBox::Cancel;
}

TMsgResult ResultOf(int execResult) {
    switch (execResult) {
    case QMessageBox::Ok:
        return TMsgResult::Ok;
    case QMessageBox::Yes:
        return TMsgResult::Yes;
    case QMessageBox::No:
        return TMsgResult::No;
    default:
        return TMsgResult::Cancel;
    }
}

} // namespace vorax
