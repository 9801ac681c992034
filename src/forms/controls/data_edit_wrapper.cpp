/*
 * Keeps an editor and one field of a TDataSource in step. Bind connects the source's
 * CurrentChanged to Refresh and its StateChanged to UpdateReadOnly; Refresh writes the field's
 * display text into the editor and remembers it in FShown. The event filter installed in the
 * constructor calls Commit when the editor loses the focus or gets Enter. Commit converts the text
 * back, runs OwnCheck and then the installed check, and writes through SetFieldText; on a refusal
 * it shows a message box and gives the focus back. FCommitting stops the message box's own focus
 * change from committing again, and subclasses supply the text access, conversions and read-only
 * look.
 */
#include "forms/controls/data_edit_wrapper.h"

#include <QKeyEvent>
#include <QTimer>

#include "base/text.h"
#include "base/user_interface.h"
#include "forms/data_source.h"
#include "forms/editor_context_of.h"
#include "forms/property_converters.h"
#include "ui/qt_text.h"

namespace vorax {

namespace {
// A key counts as changing the text when its first character is printable and neither Ctrl nor Alt
// is held, or when it is Backspace or Delete. Shift alone still counts, so a capital letter does.
bool ChangesText(const QKeyEvent& key) {
    const bool printable = !key.text().isEmpty() && key.text().at(0).isPrint() &&
                           !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    return printable || key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete;
}
} // namespace

TDataEditWrapper::TDataEditWrapper(std::string className, QWidget* editor, QObject* owner, bool dataAware)
    : TControlWrapper(std::move(className), editor, owner), FDataAware(dataAware) {
    // From here on, the editor's focus, key and mouse events pass through eventFilter before the
    // editor sees them.
    editor->installEventFilter(this);
}

void TDataEditWrapper::SetDataField(std::string_view gbkField) {
    // Trimmed so that spaces around the name in the definition do not make the lookup miss; the
    // new field is shown at once.
    FDataField = Trim(gbkField);
    Refresh();
}

void TDataEditWrapper::Bind(TDataSource* source) {
    // Drops every connection from the old source to this wrapper, so after a switch only the new
    // source's signals arrive.
    if (FSource)
        disconnect(FSource, nullptr, this, nullptr);
    FSource = source;
    if (source) {
        connect(source, &TDataSource::CurrentChanged, this, &TDataEditWrapper::Refresh);
        connect(source, &TDataSource::StateChanged, this, &TDataEditWrapper::UpdateReadOnly);
    }
    // Runs for a null source too, which empties a data-aware editor.
    Refresh();
}

void TDataEditWrapper::SetReadOnly(bool readOnly) {
    FReadOnly = readOnly;
    UpdateReadOnly();
}

bool TDataEditWrapper::ShownReadOnly() const {
    // Only data-aware editors follow the source. With no source, or one that cannot be modified,
    // they show read-only even while FReadOnly is false. Other editors follow FReadOnly alone.
    return FReadOnly || (FDataAware && (!FSource || !FSource->CanModify()));
}

void TDataEditWrapper::UpdateReadOnly() {
    ApplyReadOnly(ShownReadOnly());
}

void TDataEditWrapper::Refresh() {
    // The read-only look is updated even when the text update below is skipped.
    UpdateReadOnly();
    // A non-data-aware editor keeps its own text. While suspended, or while a Commit runs, the
    // record's value is not pushed back into the editor.
    if (!FDataAware || FChangeSuspended || FCommitting)
        return;
    const QString text = FSource ? ToDisplay(FSource->FieldText(FDataField)) : QString();
    // FShown is the baseline that Commit compares against: text equal to it counts as unchanged
    // and is not written.
    FShown = text;
    // ShowText is skipped when the editor already holds this text.
    if (EditorText() != text)
        ShowText(text);
}

QString TDataEditWrapper::ToDisplay(const std::string& gbkValue) const {
    return ToQString(gbkValue);
}

std::string TDataEditWrapper::FromDisplay(const QString& text) const {
    return FromQString(text);
}

// The base accepts every value; subclasses return a message for a value they cannot hold.
std::string TDataEditWrapper::OwnCheck(const std::string&) const {
    return {};
}

bool TDataEditWrapper::Refuse(const std::string& message) {
    // The call to ShowMessageBox is built on the UI of the editor's context.
    ShowMessageBox(EditorContextOf(Widget()).Ui(), message, Gbk("提示"), TMsgButtons::Ok, TMsgIcon::Warning);
    if (QWidget* editor = Widget())
        QTimer::singleShot(0, editor, [editor] { editor->setFocus(Qt::OtherFocusReason); });
    // This always returns false, so a refusal makes Commit's result false.
    return false;
}

void TDataEditWrapper::SetEditorValue(std::string_view gbkValue) {
    ShowText(ToDisplay(std::string(gbkValue)));
    // When StyleSealed is true, the shown value is also committed as if it were typed, so a value
    // set by a script reaches the record.
    if (StyleSealed())
        Commit();
}

bool TDataEditWrapper::Commit() {
    const QString text = EditorText();
    // Returns true and writes nothing in these cases: the editor is not data-aware, there is no
    // source, FReadOnly is set, the text equals FShown, or a commit is already running.
    if (!FDataAware || !FSource || FReadOnly || text == FShown || FCommitting)
        return true;
    // The message box of a refusal takes the focus; that focus change must not commit again.
    FCommitting = true;
    const std::string value = FromDisplay(text);
    // A value that is blank after trimming skips both checks, so emptying the field always goes to
    // the source. The value written is not trimmed.
    std::string message = Trim(value).empty() ? std::string() : OwnCheck(value);
    // The installed check runs only after OwnCheck has accepted the value.
    if (message.empty() && FValueCheck && !Trim(value).empty())
        message = FValueCheck(value);
    if (message.empty()) {
        try {
            // Any std::exception from the source is turned into a fixed type-mismatch message
            // rather than passed on.
            FSource->SetFieldText(FDataField, value);
        } catch (const std::exception&) {
            message = Gbk("填写的内容与栏目的类型不符，请检查后重新填写。");
        }
    }
    // FCommitting stays true while Refuse's message box is open.
    const bool accepted = message.empty() || Refuse(message);
    FCommitting = false;
    // After acceptance the field is read back, so the editor shows the source's form of the value
    // and FShown moves to it. A refused value stays in the editor to be corrected.
    if (accepted)
        Refresh();
    return accepted;
}

bool TDataEditWrapper::eventFilter(QObject* watched, QEvent* event) {
    // Clicks are taken from MouseTarget, which can be a different widget from the one whose focus
    // and keys are watched.
    if (watched == MouseTarget() && event->type() == QEvent::MouseButtonPress)
        emit Clicked();
    else if (watched == MouseTarget() && event->type() == QEvent::MouseButtonDblClick)
        emit DoubleClicked();
    if (watched == Widget()) {
        switch (event->type()) {
        case QEvent::FocusIn:
            // Editing fires at most once per visit; each focus-in resets it.
            FEditingTold = false;
            emit Entered();
            emit FocusChanged();
            break;
        case QEvent::FocusOut:
            // The refusal's message box takes the focus too; that is no leaving.
            if (FCommitting)
                break;
            // Exited is emitted only when the value was taken, but FocusChanged is emitted either
            // way.
            if (Commit())
                emit Exited();
            emit FocusChanged();
            break;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            // An Enter whose value is refused is swallowed, so the editor never sees it.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && Commit() == false)
                return true;
            // Editing is emitted before the key reaches the editor, and only while the editor is
            // editable.
            if (!FEditingTold && !ShownReadOnly() && ChangesText(*key)) {
                FEditingTold = true;
                emit Editing();
            }
            break;
        }
        default:
            break;
        }
    }
    // Every event that is not swallowed above goes on to the base filter.
    return TControlWrapper::eventFilter(watched, event);
}

const TControlWrapper::TPropertyTable& TDataEditWrapper::DataProperties() {
    // Built once and shared; subclasses merge it into their own tables.
    static const TPropertyTable table = {
        {"DATABINDING.DATAFIELD",
         [](TControlWrapper& c, std::string_view v) { static_cast<TDataEditWrapper&>(c).SetDataField(v); }},
        {"PROPERTIES.READONLY",
         [](TControlWrapper& c, std::string_view v) { static_cast<TDataEditWrapper&>(c).SetReadOnly(ToBoolean(v)); }},
    };
    return table;
}

} // namespace vorax
