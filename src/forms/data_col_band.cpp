/*
 * Ties the column rules of one frame table to the controls that show them. Either live widgets,
 * through AttachControls and Attach, or definitions only, through AttachDefinitions, set a rule's
 * bound name and class. Only live widgets get the connections, checks, colours and length limits.
 * BindColumns must run before either attach step, because both look rules up by column. The event
 * filter lets Backspace on code columns go to the clearing path instead of the line edit. A rule
 * must stay alive while the connections made for it exist, because they hold it by reference.
 */
#include "forms/data_col_band.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "base/text.h"
#include "forms/build_tree.h"
#include "forms/column_checks.h"
#include "forms/control_registry.h"
#include "forms/controls/image_wrapper.h"
#include "forms/controls/memo_wrapper.h"
#include "forms/controls/text_edit_wrapper.h"
#include "forms/record_checks.h"
#include "model/template_data.h"

namespace vorax {

namespace {

const QColor kRequiredColor(200, 232, 255);
// Only this class gets typed value checks, the focus-entry picker and Backspace clearing;
// "TcxTextEdit" does not.
constexpr const char* kTextEdit = "TcxDBTextEdit";

// Kinds are told apart by exact class name, except the memo, which is recognised by its wrapper
// type.
TEditorKind KindOf(const TControlWrapper& control) {
    const std::string& name = control.ClassName();
    if (name == kTextEdit || name == "TcxTextEdit")
        return TEditorKind::TextEdit;
    if (name == "TcxDBCurrencyEdit")
        return TEditorKind::CurrencyEdit;
    if (name == "TcxDBDateEdit")
        return TEditorKind::DateEdit;
    if (dynamic_cast<const TMemoWrapper*>(&control))
        return TEditorKind::Memo;
    return TEditorKind::Other;
}

// The column a control shows by its name: "db" + column for editors, "ph" + column for images.
std::string BoundColumn(std::string_view controlName, bool image) {
    // The prefix is compared case-insensitively, but the remainder keeps its case; FindByColumn
    // ignores case anyway. For example, "DBName" gives "Name", while "db" alone or "edName" gives
    // an empty string.
    const std::string lower = LowerAscii(controlName);
    if (lower.size() <= 2 || !StartsWith(lower, image ? "ph" : "db"))
        return {};
    return std::string(controlName.substr(2));
}

bool IsImageClass(std::string_view className) {
    return className == "TImage" || className == "TcxImage";
}

} // namespace

TDataColBand::TDataColBand(QObject* parent) : QObject(parent) {}

TDataColBand::~TDataColBand() = default;

// Rules are appended, so binding twice leaves duplicates, and lookups return the first match. An
// entry with no table only records the table name. The code table is looked up only when the
// column names one, and may still come back null.
void TDataColBand::BindColumns(const TTemplateData& data, const std::string& tableName, const TTemplateDataSet& entry) {
    FTableName = tableName;
    if (!entry.Table)
        return;
    for (const auto& column : entry.Table->Columns)
        FRules.Add(std::make_unique<TDataCol>(
            *column, entry.TableName, column->CodeTable.empty() ? nullptr : data.Codes.Find(column->CodeTable)));
}

void TDataColBand::AttachControls(QWidget& panel) {
    // Only direct children of the panel are scanned, and in each of them only its own direct
    // TControlWrapper child.
    for (QWidget* child : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        auto* control = child->findChild<TControlWrapper*>(QString(), Qt::FindDirectChildrenOnly);
        if (!control)
            continue;
        const bool image = dynamic_cast<TImageWrapper*>(control) != nullptr;
        if (!image && !dynamic_cast<TDataEditWrapper*>(control))
            continue;
        const std::string column = BoundColumn(control->Name(), image);
        if (TDataCol* rule = column.empty() ? nullptr : FRules.FindByColumn(column))
            Attach(*rule, *control);
    }
}

// No widget is involved and nothing is added to FBound, so BoundControl gives nullptr for rules
// attached this way.
void TDataColBand::AttachDefinitions(const TTemplateForm& form) {
    const TControlRegistry& registry = TControlRegistry::Standard();
    for (const auto& definition : form.Controls) {
        const TControlClass* controlClass = registry.Find(definition->ControlClass);
        const bool image = IsImageClass(definition->ControlClass);
        const bool editor = controlClass && (controlClass->DataBound || definition->ControlClass == "TcxTextEdit" ||
                                             definition->ControlClass == "TcxMemo");
        if (!image && !editor)
            continue;
        const std::string column = BoundColumn(definition->Name, image);
        if (TDataCol* rule = column.empty() ? nullptr : FRules.FindByColumn(column)) {
            rule->BoundName = definition->Name;
            rule->BoundClassName = definition->ControlClass;
        }
    }
}

void TDataColBand::Attach(TDataCol& rule, TControlWrapper& control) {
    rule.BoundName = control.Name();
    rule.BoundClassName = control.ClassName();
    // QPointer turns a deleted control into null, so later lookups see nullptr rather than a
    // dangling pointer.
    FBound[&rule] = &control;
    if (auto* image = dynamic_cast<TImageWrapper*>(&control)) {
        // Both single and double clicks open the same picker; ShowCodeList ignores calls it does
        // not want.
        connect(image->Box(), &TPictureBox::Clicked, this, [this, &rule] { ShowCodeList(rule); });
        connect(image->Box(), &TPictureBox::DoubleClicked, this, [this, &rule] { ShowCodeList(rule); });
        return;
    }
    AttachEditor(rule, control);
}

void TDataColBand::AttachEditor(TDataCol& rule, TControlWrapper& control) {
    auto& editor = static_cast<TDataEditWrapper&>(control);
    connect(&editor, &TDataEditWrapper::Clicked, this, [this, &rule] { ShowCodeList(rule); });
    connect(&editor, &TDataEditWrapper::DoubleClicked, this, [this, &rule] { ShowCodeList(rule); });
    const bool singleLine = control.ClassName() == kTextEdit;
    if (singleLine) {
        // The data type is copied into the check, so the check does not depend on the rule later
        // on.
        editor.SetValueCheck(
            [dataType = rule.DataType](const std::string& text) { return TypedValueCheck(dataType, text); });
        connect(&editor, &TDataEditWrapper::Entered, this, [this, &rule, &editor] {
            // Focus moved by a script does not pop up the picker.
            if (!editor.FocusTakenByScript())
                ShowCodeList(rule);
        });
    }
    if (rule.HasCodeTable())
        control.Widget()->installEventFilter(this);
    if (rule.Required)
        editor.SetBackColor(kRequiredColor);
    // Codes come only from the picker, whatever the definition says; a column the table marks not
    // editable is read-only in every kind of editor.
    if (rule.HasCodeTable() || rule.ReadOnly)
        editor.SetReadOnly(true);
    // A limit of zero or below means no limit. Only line edits and memos take one.
    if (const int limit = MaxLengthFor(rule.DataType, rule.Size, KindOf(control)); limit > 0) {
        if (auto* line = dynamic_cast<TTextEditWrapper*>(&control))
            line->SetMaxBytes(limit);
        else if (auto* memo = dynamic_cast<TMemoWrapper*>(&control))
            memo->SetMaxBytes(limit);
    }
}

void TDataColBand::SetCodeTree(QTreeWidget* tree) {
    // The old tree's connections to the band are dropped, so its double-clicks or check changes no
    // longer reach the band.
    if (FCodeTree)
        disconnect(FCodeTree, nullptr, this, nullptr);
    FCodeTree = tree;
    // The builder is recreated for each tree lent. Passing nullptr leaves both the tree and the
    // builder empty.
    FTreeBuilder = tree ? std::make_unique<TBuildTree>(tree) : nullptr;
    if (tree)
        connect(tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { PickCode(item); });
}

void TDataColBand::SetCheckTree(QTreeWidget* tree) {
    if (FCheckTree)
        disconnect(FCheckTree, nullptr, this, nullptr);
    FCheckTree = tree;
    FCheckBuilder = tree ? std::make_unique<TBuildCheckTree>(tree) : nullptr;
    if (tree)
        connect(tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { CheckStateChanged(item); });
}

std::string TDataColBand::CheckRecord() const {
    // With no data set there is nothing to check, so the result is an empty message.
    return FDataSet ? vorax::CheckRecord(FRules, *FDataSet) : std::string();
}

std::string TDataColBand::CheckAllRecords() {
    return FDataSet ? vorax::CheckAllRecords(FRules, *FDataSet) : std::string();
}

TControlWrapper* TDataColBand::BoundControl(const TDataCol& rule) const {
    const auto found = FBound.find(&rule);
    // The result is nullptr for rules attached without a widget and for controls that have since
    // been deleted.
    return found == FBound.end() ? nullptr : found->second.data();
}

void TDataColBand::RefreshBound(const TDataCol& rule) {
    if (auto* editor = dynamic_cast<TDataEditWrapper*>(BoundControl(rule)))
        editor->Refresh();
}

bool TDataColBand::eventFilter(QObject* watched, QEvent* event) {
    // Every event other than a Backspace press goes to the base filter untouched.
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Backspace)
        return QObject::eventFilter(watched, event);
    for (auto& [rule, control] : FBound)
        if (control && control->Widget() == watched && control->ClassName() == kTextEdit) {
            if (FEditable)
                BackspaceClear(*const_cast<TDataCol*>(rule), *control);
            return true;
        }
    return QObject::eventFilter(watched, event);
}

} // namespace vorax
