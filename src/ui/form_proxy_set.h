#pragma once

#include "base/user_interface.h"
#include "ui/frameless_dialog.h"

class QLineEdit;

namespace vorax {

// Asks for the HTTP proxy: server, port, user name and password.
class TForm_ProxySet : public TFramelessDialog {
    Q_OBJECT
public:
    explicit TForm_ProxySet(QWidget* parent = nullptr);

    // The port shows only when it is set (not 0).
    void Fill(const TProxyFields& fields);
    // The trimmed field texts, the port as an integer.
    TProxyFields Fields() const;

public slots:
    // Accepts when the port is a whole number a proxy can listen on; otherwise says so and stays open.
    void Confirm();

private:
    QLineEdit* AddField(const char* label, const char* name, int row);

    QLineEdit* FServer;
    QLineEdit* FPort;
    QLineEdit* FUserName;
    QLineEdit* FPassword;
};

} // namespace vorax
