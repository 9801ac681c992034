#pragma once

#include <string>
#include <string_view>

#include "forms/control_registry.h"
#include "forms/form_controls.h"
#include "model/template_form.h"

class QWidget;

namespace vorax {

class TDataSource;

// A control named by a TabOrder property, in the order the form asks for.
struct TTabitem {
    std::string ControlName;
    std::string TabOrder;
};
class TTabItems : public TOwningList<TTabitem> {
public:
    TTabitem* FindByTabOrder(std::string_view tabOrder) const { return FindBy(tabOrder, &TTabitem::TabOrder); }
};

// What ApplyProperties carries from one control of a form to the next.
struct TPropertyRun {
    std::string FormName;
    // The last Name met; a TabOrder listed before a control's Name refers to the control named before.
    std::string CurrentName;
    TTabItems Tabs;
    TFormControls* Result = nullptr;
};

// Applies a definition's properties in order: "nil" values are skipped, Name is remembered (and set),
// TabOrder becomes a tab item, every other path is set through the wrapper's published properties.
// A path the control does not publish or a value that does not convert is recorded as an error on
// run.Result and skipped: the rest of the form still builds, so a template fault never locks a user
// out of a form.
void ApplyProperties(TControlWrapper& control, const TTemplateFormControl& definition, TPropertyRun& run);

// Builds all controls of `form` on `panel` (grid columns into `context.Grid`), binds the data controls to
// `source` when the form type shows data ("多行自由", "论著多行", "单行自由", "多行列表", "大文本"), applies
// the properties, sets the tab order and shows the stored photo of the form's image control.
TFormControls BuildFormControls(const TTemplateForm& form, const TBuildContext& context, TDataSource* source,
                                std::string_view formType,
                                const TControlRegistry& registry = TControlRegistry::Standard());

// Shows the stored photo of the form's image control from the source's records, following the current
// record; nothing when the source has no records yet or no such column.
void ShowStoredPhoto(const TTemplateForm& form, const TFormControls& controls, TDataSource* source);

// Whether data controls of this form type are bound to the frame's data source.
bool FormTypeShowsData(std::string_view formType);

// Sizes the edit panel to its controls: at least `formWidth` wide, with a margin below the lowest control.
void FitPanelToControls(QWidget& panel, int formWidth);

} // namespace vorax
