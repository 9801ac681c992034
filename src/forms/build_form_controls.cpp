/*
 * Turns a form template into live controls. BuildFormControls creates each defined control through
 * a registry, binds the data controls when the form type shows data, and passes each control's
 * properties to ApplyProperties. ApplyProperties collects TabOrder entries and records a failed
 * property as an error on the result, then moves on to the next one. Once all controls exist, the
 * collected tab entries reorder the widget list, Qt's focus chain follows that list, and the
 * form's image control is bound to its photo column. FitPanelToControls is a separate sizing step
 * for the panel that holds the widgets.
 */
#include "forms/build_form_controls.h"

#include <QWidget>

#include <algorithm>

#include "base/text.h"
#include "forms/controls/image_wrapper.h"
#include "forms/data_source.h"
#include "forms/property_converters.h"
#include "ui/qt_text.h"

namespace vorax {

namespace {

// Classes drawn without a window of their own take no place in the tab order.
bool TakesTabPosition(const std::string& className) {
    return className != "TRzLabel" && className != "TImage" && className != "TRzLine";
}

std::string PropertyError(const TPropertyRun& run, const TControlWrapper& control,
                          const TTemplateFormControlProperty& property, const char* reason) {
    // Falls back to the class name, so a control without a Name can still be identified in the
    // message.
    const std::string name = control.Name().empty() ? control.ClassName() : control.Name();
    return Gbk("表单 ") + run.FormName + Gbk(" 的控件 ") + name + Gbk("：属性 ") + property.Name + Gbk(" 的值“") +
           property.Value + Gbk("”未能设置（") + reason + Gbk("），已跳过。");
}

bool IsDecimal(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Tab positions as the definitions' toolkit gives them: setting position n moves the control there and
// shifts the others; positions no item names are skipped.
std::vector<QPointer<QWidget>> ArrangeTabs(std::vector<QPointer<QWidget>> list, const TTabItems& tabs) {
    // Only orders 0 to Count()-1 are looked up, by exact text. With two tab items whose orders are
    // "0" and "5", the second one is never applied.
    for (int n = 0; n < tabs.Count(); ++n) {
        const TTabitem* item = tabs.FindByTabOrder(std::to_string(n));
        if (!item || !IsDecimal(Trim(item->TabOrder)))
            continue;
        const QString name = ToQString(item->ControlName);
        auto found = std::find_if(list.begin(), list.end(), [&name](const QPointer<QWidget>& widget) {
            // Names are compared with the widget's objectName case-insensitively. Widgets that
            // were already destroyed never match.
            return widget && widget->objectName().compare(name, Qt::CaseInsensitive) == 0;
        });
        if (found == list.end())
            continue;
        QPointer<QWidget> widget = *found;
        list.erase(found);
        // The position is clamped to the end of the list. Example: [A, B, C] with C at 0 becomes
        // [C, A, B], and A at 1 then leaves it unchanged. With [A, B] and position 3, the widget
        // goes last.
        list.insert(list.begin() + std::min<std::size_t>(static_cast<std::size_t>(n), list.size()), widget);
    }
    return list;
}

void ChainFocus(const std::vector<QPointer<QWidget>>& list) {
    QWidget* previous = nullptr;
    for (const QPointer<QWidget>& widget : list) {
        // Widgets that cannot take focus are left out of the chain. The next focusable widget
        // links to the last focusable one before them.
        if (!widget || widget->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

} // namespace

void ShowStoredPhoto(const TTemplateForm& form, const TFormControls& controls, TDataSource* source) {
    if (form.ImgControlName.empty() || !source || !source->DataSet())
        return;
    auto* image = dynamic_cast<TImageWrapper*>(controls.Find(form.ImgControlName));
    // The column is the control's name without its first two characters, so "abPHOTO" reads column
    // "PHOTO". A name of two characters or fewer has no column.
    if (!image || form.ImgControlName.size() <= 2)
        return;
    const std::string column = form.ImgControlName.substr(2);
    if (source->DataSet()->FindField(column))
        image->BindPhoto(source, column);
}

bool FormTypeShowsData(std::string_view formType) {
    // Each literal is converted with Gbk before the comparison, so formType must arrive in that
    // encoding.
    for (const char* type : {"多行自由", "论著多行", "单行自由", "多行列表", "大文本"})
        if (formType == Gbk(type))
            return true;
    return false;
}

void ApplyProperties(TControlWrapper& control, const TTemplateFormControl& definition, TPropertyRun& run) {
    for (const auto& item : definition.Properties) {
        const TTemplateFormControlProperty& property = *item;
        if (property.Value == "nil")
            continue;
        // Upper-casing sends "TabOrder" and "taborder" down the same path. SetProperty still
        // receives the original spelling.
        const std::string path = UpperAscii(property.Name);
        if (path == "TABORDER") {
            // TabOrder is never set on the control itself. It is queued under the last Name seen,
            // and ArrangeTabs applies it after all controls exist.
            run.Tabs.Add(std::make_unique<TTabitem>(TTabitem{run.CurrentName, property.Value}));
            continue;
        }
        if (path == "NAME")
            run.CurrentName = property.Value;
        try {
            control.SetProperty(property.Name, property.Value);
        } catch (const TPropertyError& error) {
            if (run.Result)
                run.Result->AddError(PropertyError(run, control, property, error.what()));
        }
    }
    // Runs once, after every property has been handled, including those that failed.
    control.PropertiesApplied();
}

TFormControls BuildFormControls(const TTemplateForm& form, const TBuildContext& context, TDataSource* source,
                                std::string_view formType, const TControlRegistry& registry) {
    TFormControls result;
    // CurrentName and Tabs carry over from one control to the next, and Result collects the errors
    // of the whole form.
    TPropertyRun run{form.FormName, {}, {}, &result};
    std::vector<QPointer<QWidget>> tabList;
    const bool bind = source && FormTypeShowsData(formType);
    for (const auto& item : form.Controls) {
        const TTemplateFormControl& definition = *item;
        const TControlClass* controlClass = registry.Find(definition.ControlClass);
        TControlWrapper* control = controlClass ? controlClass->Create(definition.ControlClass, context) : nullptr;
        // A class missing from the registry is skipped without an error. So is a factory that
        // returns nullptr, such as a grid column with no grid.
        if (!control)
            continue;
        // The control is added before its properties are applied, which keeps the result in
        // creation order.
        result.Add(control);
        if (controlClass->DataBound && bind)
            control->Bind(source);
        ApplyProperties(*control, definition, run);
        if (control->Widget() && TakesTabPosition(definition.ControlClass))
            tabList.emplace_back(control->Widget());
    }
    // The list starts in creation order, and only controls named by a TabOrder move.
    tabList = ArrangeTabs(std::move(tabList), run.Tabs);
    ChainFocus(tabList);
    result.SetTabList(std::move(tabList));
    // When binding is off, the photo step gets nullptr and does nothing.
    ShowStoredPhoto(form, result, bind ? source : nullptr);
    return result;
}

void FitPanelToControls(QWidget& panel, int formWidth) {
    int right = formWidth;
    int bottom = 0;
    for (QWidget* child : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // QRect::right() is left + width - 1, hence the + 1. A child at x 10 with width 100 needs
        // a width of 110.
        right = std::max(right, child->geometry().right() + 1);
        bottom = std::max(bottom, child->geometry().bottom() + 1);
    }
    // With no children, the panel is formWidth wide and 16 high. The 16 is the margin under the
    // lowest control.
    panel.setFixedSize(right, bottom + 16);
}

} // namespace vorax
