#pragma once

#include <QLineEdit>

#include "forms/controls/data_edit_wrapper.h"

namespace vorax {

// TcxTextEdit and TcxDBTextEdit: a single-line editor.
class TTextEditWrapper : public TDataEditWrapper {
    Q_OBJECT
public:
    TTextEditWrapper(std::string className, QWidget* parent, bool dataAware);

    QLineEdit* Edit() const { return static_cast<QLineEdit*>(Widget()); }
    // The column rules' limit, in GBK bytes; longer input is cut at the last whole character.
    void SetMaxBytes(int maxBytes);
    int MaxBytes() const { return FMaxBytes; }
    enum class TCharCase { Normal, Upper, Lower };
    void SetCharCase(TCharCase charCase) { FCharCase = charCase; }

protected:
    const TPropertyTable& Properties() const override;
    QString StyleSheet(const QString& colours) const override;
    QString EditorText() const override;
    void ShowText(const QString& text) override;
    void ApplyReadOnly(bool readOnly) override;
    static const TPropertyTable& LineEditProperties();

private:
    void TextEdited(const QString& text);

    int FMaxBytes = 0;
    TCharCase FCharCase = TCharCase::Normal;
};

} // namespace vorax
