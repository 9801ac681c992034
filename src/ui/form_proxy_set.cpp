/*
 * Builds the proxy dialog with four captioned edits and OK and Cancel. Fill loads settings into
 * the edits, and Fields reads them back trimmed, with the port parsed. Confirm keeps the dialog
 * open until the port is valid, so after an accepted dialog Fields returns a non-zero port.
 */
#include "ui/form_proxy_set.h"

#include "base/text.h"
#include "ui/qt_text.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vorax {

namespace {

std::string TrimmedText(const QLineEdit* edit) {
    return Trim(FromQString(edit->text()));
}

// The port as a whole number from 1 to 65535, or 0 when the text is not one.
int PortOf(const QLineEdit* edit) {
    bool ok = false;
    // The text is trimmed first, so " 8080 " gives 8080, while "0", "70000" and "80x" all give 0.
    const int port = ToQString(TrimmedText(edit)).toInt(&ok);
    return ok && port > 0 && port <= 65535 ? port : 0;
}

} // namespace

TForm_ProxySet::TForm_ProxySet(QWidget* parent)
    : TFramelessDialog(QStringLiteral("请输入代理服务器信息："), QSize(309, 201), parent) {
    setObjectName(QStringLiteral("Form_ProxySet"));
    SetStayOnTop(true);
    AddStripClose(QStringLiteral("btnTitleClose"));

    // The grid is set on Body here, and AddField fetches it back from there, so it must exist
    // before the first AddField call.
    auto* grid = new QGridLayout(Body());
    grid->setContentsMargins(20, 12, 24, 10);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(8);
    FServer = AddField("代理服务器IP：", "cxProxyServer", 0);
    FPort = AddField("端               口：", "cxProxyPort", 1);
    FUserName = AddField("用      户     名： ", "cxProxyUsername", 2);
    FPassword = AddField("密               码：", "cxProxyPassword", 3);
    // The password is a secret: it is never shown in the clear.
    FPassword->setEchoMode(QLineEdit::Password);

    QPushButton* ok = AddButton(QStringLiteral("确定"), QStringLiteral("btnMinOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TForm_ProxySet::Confirm);
    connect(AddButton(QStringLiteral("取消"), QStringLiteral("btnMinCancel")), &QPushButton::clicked, this,
            &TForm_ProxySet::reject);
}

QLineEdit* TForm_ProxySet::AddField(const char* label, const char* name, int row) {
    // Relies on the constructor having made a QGridLayout the body's layout; the cast does not
    // check this.
    auto* grid = static_cast<QGridLayout*>(Body()->layout());
    auto* caption = new QLabel(QString::fromUtf8(label), Body());
    auto* edit = new QLineEdit(Body());
    edit->setObjectName(QString::fromUtf8(name));
    caption->setBuddy(edit);
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

void TForm_ProxySet::Fill(const TProxyFields& fields) {
    FServer->setText(ToQString(fields.Server));
    // A port of 0 means unset and leaves the edit empty instead of showing 0.
    FPort->setText(fields.Port != 0 ? QString::number(fields.Port) : QString());
    FUserName->setText(ToQString(fields.UserName));
    FPassword->setText(ToQString(fields.Password));
}

TProxyFields TForm_ProxySet::Fields() const {
    TProxyFields fields;
    fields.Server = TrimmedText(FServer);
    fields.Port = PortOf(FPort);
    fields.UserName = TrimmedText(FUserName);
    // The password is trimmed like the other fields, so any leading or trailing spaces in it are
    // dropped.
    fields.Password = TrimmedText(FPassword);
    return fields;
}

void TForm_ProxySet::Confirm() {
    // Server, user name and password are not checked; only the port can keep the dialog open.
    if (PortOf(FPort) == 0) {
        ShowMessageBox(Gbk("端口必须是1到65535之间的整数！"), Gbk("提示"));
        FPort->setFocus();
        return;
    }
    accept();
}

} // namespace vorax
