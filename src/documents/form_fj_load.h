#pragma once

#include "documents/attach_intake.h"
#include "ui/frameless_dialog.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vorax {

struct TAttachInfo;

// "添加附件": picks a file for an attachment type, checks it against the type's limits and copies it
// under a fresh GUID name into the attachment folder; in description mode it edits a description.
// Callers: open with one of the three operations, set the size-limit flag, exec(), read Result().
class TForm_FJLoad : public TFramelessDialog {
    Q_OBJECT
public:
    explicit TForm_FJLoad(QWidget* parent = nullptr);

    void OpenForTypes(TTemplateData& data);
    void OpenForFixedType(const std::string& label, TTemplateData& data, int sizeLimitKB);
    void OpenForDescription(const std::string& typeName, const std::string& fileName, const std::string& description,
                            bool descriptionEditable, const TTemplateData* data = nullptr);
    // The project's sbnotuploadsize.
    void SetSizeLimitFlag(const std::string& flag) { FIntake.SizeLimitFlag = flag; }

    bool Accepted() const { return result() == QDialog::Accepted; }
    const TIntakeResult& Result() const { return FIntake.Result(); }

public slots:
    void PickFile();
    void Confirm();

private:
    void TypeChanged();
    void ShowType(const TAttachInfo& info);
    QLabel* AddCaption(QGridLayout* grid, const char* text, int row);
    std::string TypeName() const;

    TAttachIntake FIntake;
    QComboBox* FType;
    QLineEdit* FMemo;
    QLineEdit* FFileName;
    QPushButton* FPick;
    QPlainTextEdit* FExplain;
    QLabel* FSizeLimit;
    QLabel* FMinNum;
    QLabel* FMaxNum;
};

} // namespace vorax
