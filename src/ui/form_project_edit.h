#pragma once

#include "base/user_interface.h"
#include "ui/frameless_dialog.h"

class QGridLayout;
class QLineEdit;

namespace vorax {

// Edits a project's number, check code and year; the template and award are shown read-only.
// Locked, the three fields are read-only too and OK simply accepts.
class TForm_ProjectEdit : public TFramelessDialog {
    Q_OBJECT
public:
    explicit TForm_ProjectEdit(const TProjectInfoFields& fields, QWidget* parent = nullptr);

    // "Y" once OK passed its checks, otherwise "N".
    const std::string& Accepted() const { return FAccepted; }
    // The input with the edited number, check code and year (trimmed) taken over when accepted.
    TProjectInfoFields Fields() const { return FFields; }

public slots:
    void Confirm();

private:
    QLineEdit* AddRow(QGridLayout* grid, const char* label, const char* name, int row, bool required);
    bool CheckYear();

    TProjectInfoFields FFields;
    std::string FAccepted = "N";
    QLineEdit* FAward;
    QLineEdit* FNumber;
    QLineEdit* FCheckCode;
    QLineEdit* FYear;
};

} // namespace vorax
