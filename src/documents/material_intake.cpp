/*
 * Turns the attachment intake dialog into the project editor's material intake callback, and maps
 * an accepted dialog result onto a record's material file.
 */
#include "documents/material_intake.h"

#include "base/text.h"
#include "documents/form_fj_load.h"
#include "model/template_data.h"

namespace vorax {

TMaterialFile MaterialFileOf(const TIntakeResult& intake, const std::string& tipText) {
    TMaterialFile file;
    file.FilePath = intake.FilePath;
    file.FileName = intake.FileName;
    file.FileGuid = intake.FileGuid;
    file.Description = intake.Memo;
    const std::string sort = Trim(tipText);
    // The sort is the first byte of the trimmed TipText: "  B type " gives "B", and a blank
    // TipText gives an empty sort.
    file.AttachSort = sort.empty() ? std::string() : sort.substr(0, 1);
    return file;
}

TFrmXmEdit::TMaterialIntake MakeMaterialIntake(QWidget* dialogParent) {
    return [dialogParent](const TFrameItem& item, TTemplateData& data,
                          const std::string& sbnotuploadsize) -> std::optional<TMaterialFile> {
        // When the form is not found, a size limit of 0 is passed to the dialog.
        const TTemplateForm* form = data.Forms.Find(item.FormName);
        TForm_FJLoad dialog(dialogParent);
        dialog.OpenForFixedType(item.TipText, data, form ? form->MAXFileSize : 0);
        dialog.SetSizeLimitFlag(sbnotuploadsize);
        // A cancelled dialog yields no material file.
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return MaterialFileOf(dialog.Result(), item.TipText);
    };
}

} // namespace vorax
