#pragma once

#include <QPointer>

#include <string>
#include <string_view>
#include <vector>

#include "forms/controls/control_wrapper.h"

namespace vorax {

// What building a form's controls produced: the wrappers by name (the form engine's own binding from a
// definition's Name to its live control), the tab order given, and the property errors met. The wrappers
// belong to their widgets; an entry turns null when its widget is destroyed.
class TFormControls {
public:
    // In definition order.
    std::vector<TControlWrapper*> Controls() const;
    // By Name ignoring ASCII case; the last control of that name wins.
    TControlWrapper* Find(std::string_view name) const;
    // Each names form, control, property and value (GBK); the property was skipped, the build went on.
    const std::vector<std::string>& Errors() const { return FErrors; }
    // The edit panel's controls in tab order, focusable or not, as the definitions arranged them.
    const std::vector<QPointer<QWidget>>& TabList() const { return FTabList; }

    void Add(TControlWrapper* control) { FControls.emplace_back(control); }
    void AddError(std::string error) { FErrors.push_back(std::move(error)); }
    void SetTabList(std::vector<QPointer<QWidget>> tabList) { FTabList = std::move(tabList); }

private:
    std::vector<QPointer<TControlWrapper>> FControls;
    std::vector<std::string> FErrors;
    std::vector<QPointer<QWidget>> FTabList;
};

} // namespace vorax
