#pragma once

#include <QPlainTextEdit>

#include "forms/controls/data_edit_wrapper.h"

namespace vorax {

// TcxMemo, TcxDBMemo and the plain TDBMemo: a multi-line editor. Line breaks are stored as CR LF.
class TMemoWrapper : public TDataEditWrapper {
    Q_OBJECT
public:
    TMemoWrapper(std::string className, QWidget* parent, bool dataAware);

    QPlainTextEdit* Memo() const { return static_cast<QPlainTextEdit*>(Widget()); }
    // The column rules' limit, in GBK bytes.
    void SetMaxBytes(int maxBytes) { FMaxBytes = maxBytes; }
    int MaxBytes() const { return FMaxBytes; }
    void SetBorderless(bool borderless);

protected:
    const TPropertyTable& Properties() const override;
    QString StyleSheet(const QString& colours) const override;
    QString EditorText() const override;
    void ShowText(const QString& text) override;
    void ApplyReadOnly(bool readOnly) override;
    QString ToDisplay(const std::string& gbkValue) const override;
    std::string FromDisplay(const QString& text) const override;
    QWidget* MouseTarget() const override { return Memo()->viewport(); }

private:
    void CutToLimit();

    int FMaxBytes = 0;
    bool FBorderless = false;
};

} // namespace vorax
