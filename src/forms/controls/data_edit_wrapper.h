#pragma once

#include <functional>
#include <string>

#include "forms/controls/control_wrapper.h"
#include "forms/data_source.h"

namespace vorax {

// The common part of the data-aware editors: the field they show, the source they edit through, and
// the moment a typed value is taken (leaving the field or Enter). A check installed by the column
// rules may refuse the value: its message goes through the port, the user stays in the field and
// nothing is written.
class TDataEditWrapper : public TControlWrapper {
    Q_OBJECT
public:
    // Returns the message for a refused text (GBK), or "" to accept it.
    using TValueCheck = std::function<std::string(const std::string& gbkText)>;

    // An editor that is not data-aware (TcxTextEdit, TcxMemo) keeps the text its definition gives.
    TDataEditWrapper(std::string className, QWidget* editor, QObject* owner, bool dataAware);
    bool DataAware() const { return FDataAware; }

    std::string DataField() const override { return FDataField; }
    void SetDataField(std::string_view gbkField);
    void Bind(TDataSource* source) override;
    TDataSource* Source() const { return FSource; }
    // The definition's read-only switch or the column's; the editor also stays read-only while the
    // source cannot be modified.
    void SetReadOnly(bool readOnly);
    bool ReadOnly() const { return FReadOnly; }
    void SetValueCheck(TValueCheck check) { FValueCheck = std::move(check); }
    // While suspended, a change of the record does not reach the editor (code picking writes two fields).
    void SetChangeSuspended(bool suspended) { FChangeSuspended = suspended; }
    // A script that handles the focus change takes it over from the column rules' pickers.
    void SetFocusTakenByScript(bool taken) { FFocusTakenByScript = taken; }
    bool FocusTakenByScript() const { return FFocusTakenByScript; }

    // What the editor shows now.
    QString ShownText() const { return EditorText(); }
    // The editor's text as the record would store it (GBK).
    std::string EditorValue() const { return FromDisplay(EditorText()); }
    // Shows a value as the record stores it (GBK); once the control is built it is taken into the field
    // as if typed, so a script's change reaches the record.
    void SetEditorValue(std::string_view gbkValue);
    // Reads the field into the editor now.
    void Refresh();
    // Takes the typed value into the field; false when it was refused (the user stays in the field).
    bool Commit();

signals:
    // The editor took the focus or was clicked (the column rules open their pickers on these).
    void Entered();
    void Clicked();
    void DoubleClicked();
    // The user left the editor and its value was taken (not when it was refused).
    void Exited();
    // The first key of a visit that changes the text, before it does.
    void Editing();
    // The editor took or lost the focus (after its value was taken).
    void FocusChanged();

protected:
    virtual QString EditorText() const = 0;
    virtual void ShowText(const QString& text) = 0;
    virtual void ApplyReadOnly(bool readOnly) = 0;
    // The record's text as the editor shows it, and the editor's text as the record stores it.
    virtual QString ToDisplay(const std::string& gbkValue) const;
    virtual std::string FromDisplay(const QString& text) const;
    // A value the editor itself cannot take (a date that does not read); "" when fine.
    virtual std::string OwnCheck(const std::string& gbkText) const;
    // The widget that receives the mouse (a scroll area's viewport rather than the area).
    virtual QWidget* MouseTarget() const { return Widget(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    static const TPropertyTable& DataProperties();

private:
    void UpdateReadOnly();
    // Read-only by the definition, the column or the source.
    bool ShownReadOnly() const;
    bool Refuse(const std::string& message);

    bool FDataAware;
    std::string FDataField;
    QPointer<TDataSource> FSource;
    TValueCheck FValueCheck;
    bool FReadOnly = false;
    bool FChangeSuspended = false;
    bool FCommitting = false;
    bool FEditingTold = false;
    bool FFocusTakenByScript = false;
    QString FShown;
};

} // namespace vorax
