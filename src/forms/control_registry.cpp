/*
 * Maps template class names to factories that create control wrappers on the build context's panel
 * or grid. Each entry carries a DataBound flag that BuildFormControls uses to decide whether to
 * bind the control to a data source. The standard table is built once and shared by all callers.
 * Lookups are exact except for one memo class name.
 */
#include "forms/control_registry.h"

#include "base/text.h"
#include "forms/controls/button_wrapper.h"
#include "forms/controls/currency_edit_wrapper.h"
#include "forms/controls/date_edit_wrapper.h"
#include "forms/controls/grid_column_wrapper.h"
#include "forms/controls/image_wrapper.h"
#include "forms/controls/label_wrapper.h"
#include "forms/controls/line_wrapper.h"
#include "forms/controls/memo_wrapper.h"
#include "forms/controls/text_edit_wrapper.h"

namespace vorax {

namespace {

// The key under which the memo class is also found case-insensitively.
constexpr const char* kDbMemo = "TDBMEMO";

TControlWrapper* Label(const std::string& name, const TBuildContext& at) {
    return new TLabelWrapper(name, at.Panel);
}
TControlWrapper* TextEdit(const std::string& name, const TBuildContext& at) {
    return new TTextEditWrapper(name, at.Panel, false);
}
TControlWrapper* DbTextEdit(const std::string& name, const TBuildContext& at) {
    return new TTextEditWrapper(name, at.Panel, true);
}
TControlWrapper* Memo(const std::string& name, const TBuildContext& at) {
    return new TMemoWrapper(name, at.Panel, false);
}
TControlWrapper* DbMemo(const std::string& name, const TBuildContext& at) {
    return new TMemoWrapper(name, at.Panel, true);
}
// Several factories ignore the class name; the label, text edit, memo and image factories pass it
// on.
TControlWrapper* CurrencyEdit(const std::string&, const TBuildContext& at) {
    return new TCurrencyEditWrapper(at.Panel);
}
TControlWrapper* DateEdit(const std::string&, const TBuildContext& at) {
    return new TDateEditWrapper(at.Panel);
}
TControlWrapper* ComboBox(const std::string&, const TBuildContext& at) {
    return new TComboBoxWrapper(at.Panel);
}
TControlWrapper* Button(const std::string&, const TBuildContext& at) {
    return new TButtonWrapper(at.Panel);
}
TControlWrapper* Image(const std::string& name, const TBuildContext& at) {
    return new TImageWrapper(name, at.Panel);
}
TControlWrapper* Line(const std::string&, const TBuildContext& at) {
    return new TLineWrapper(at.Panel);
}
TControlWrapper* GridColumn(const std::string&, const TBuildContext& at) {
    // Without a grid, no column is created, and BuildFormControls then skips the definition.
    return at.Grid ? new TGridColumnWrapper(*at.Grid) : nullptr;
}

} // namespace

const TControlRegistry& TControlRegistry::Standard() {
    // Built once, on the first call, and C++ makes that initialization thread-safe. Every caller
    // gets the same registry.
    static const TControlRegistry registry = [] {
        TControlRegistry r;
        // The second value is DataBound, which is true only for the TcxDB classes and TDBMEMO.
        r.Register("TcxMemo", {Memo, false});
        r.Register("TRzLabel", {Label, false});
        r.Register("TcxLabel", {Label, false});
        r.Register("TcxTextEdit", {TextEdit, false});
        r.Register("TcxComboBox", {ComboBox, false});
        r.Register("TcxGridDBColumn", {GridColumn, false});
        r.Register("TcxImage", {Image, false});
        r.Register("TcxButton", {Button, false});
        r.Register("TImage", {Image, false});
        r.Register("TRzLine", {Line, false});
        r.Register("TcxDBTextEdit", {DbTextEdit, true});
        r.Register("TcxDBMemo", {DbMemo, true});
        // The uppercase key that Find falls back to.
        r.Register(kDbMemo, {DbMemo, true});
        r.Register("TcxDBCurrencyEdit", {CurrencyEdit, true});
        r.Register("TcxDBDateEdit", {DateEdit, true});
        return r;
    }();
    return registry;
}

void TControlRegistry::Register(std::string className, TControlClass controlClass) {
    // Registering a name again replaces its earlier entry.
    FClasses[std::move(className)] = controlClass;
}

const TControlClass* TControlRegistry::Find(std::string_view className) const {
    auto found = FClasses.find(className);
    // Example: "TDBMemo" finds no exact key, upper-cases to "TDBMEMO" and matches. Every other
    // class must match exactly.
    if (found == FClasses.end() && UpperAscii(className) == kDbMemo)
        found = FClasses.find(kDbMemo);
    return found == FClasses.end() ? nullptr : &found->second;
}

} // namespace vorax
