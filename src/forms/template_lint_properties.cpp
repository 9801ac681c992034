// Building every form's controls offscreen to find the properties that do not apply.
#include "forms/template_lint.h"

#include <QWidget>

#include "forms/build_form_controls.h"
#include "forms/data_set_model.h"
#include "forms/data_source.h"
#include "model/template_data.h"

namespace vorax {

TLintFindings LintProperties(const TTemplateData& data) {
    TLintFindings found;
    for (const auto& form : data.Forms) {
        QWidget panel;
        TDataSource source;
        TDataSetModel grid(source);
        const TFormControls controls = BuildFormControls(*form, {&panel, &grid}, &source, form->FormType);
        for (const std::string& error : controls.Errors())
            found.push_back({form->FormName, "property", error});
    }
    return found;
}

} // namespace vorax
