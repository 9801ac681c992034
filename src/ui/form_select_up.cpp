/*
 * Shows the resume question with three buttons. Each button ends the dialog through done with its
 * own code, so the result is kResume, kCancel or kExit.
 */
#include "ui/form_select_up.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorax {

TForm_SelectUp::TForm_SelectUp(QWidget* parent) : TFramelessDialog(QStringLiteral("提示："), QSize(362, 151), parent) {
    setObjectName(QStringLiteral("Form_SelectUp"));
    SetStayOnTop(true);
    AddStripClose(QStringLiteral("btnTitleClose"));

    auto* text = new QLabel(QStringLiteral("文件上次已上传部分，\n"
                                           "选择“继续上传”，将从断点处继续上传；\n"
                                           "选择“取消上传”，将取消该文件的网络上传；\n"
                                           "选择“退出”，退出当前上传程序"),
                            Body());
    text->setObjectName(QStringLiteral("lblText"));
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(22, 6, 16, 4);
    layout->addWidget(text);

    // One table drives all three buttons, and they are added in the order listed.
    const struct {
        const char* Text;
        const char* Name;
        int Result;
    } buttons[] = {
        {"继续上传", "btnContinue", kResume}, {"取消上传", "btnCancelUp", kCancel}, {"退出", "btnExit", kExit}};
    for (const auto& b : buttons) {
        QPushButton* button = AddButton(QString::fromUtf8(b.Text), QString::fromUtf8(b.Name));
        // Each lambda captures its own result by value, so each button ends the dialog with its
        // own code.
        connect(button, &QPushButton::clicked, this, [this, result = b.Result] { done(result); });
    }
}

} // namespace vorax
