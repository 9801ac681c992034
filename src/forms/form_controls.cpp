/*
 * Reads the form's control list, skipping entries whose QPointer has turned null because the
 * widget was destroyed.
 */
#include "forms/form_controls.h"

#include "base/text.h"

namespace vorax {

std::vector<TControlWrapper*> TFormControls::Controls() const {
    std::vector<TControlWrapper*> controls;
    for (const QPointer<TControlWrapper>& control : FControls)
        if (control)
            controls.push_back(control.data());
    return controls;
}

TControlWrapper* TFormControls::Find(std::string_view name) const {
    TControlWrapper* found = nullptr;
    // The scan does not stop at a match, so a later control with the same name replaces an earlier
    // one.
    for (const QPointer<TControlWrapper>& control : FControls)
        if (control && SameText(control->Name(), name))
            found = control.data();
    return found;
}

} // namespace vorax
