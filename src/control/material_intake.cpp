/*
 * Builds the editor's material intake: each call opens the attachment dialog for the item's form
 * and turns an accepted choice into a material file, or gives nothing when the dialog is
 * cancelled.
 */
#include "control/material_intake.h"

#include "documents/form_fj_load.h"
#include "model/template_data.h"

namespace vorax {

TFrmXmEdit::TMaterialIntake MakeMaterialIntake(QWidget* owner) {
    return [owner](const TFrameItem& item, TTemplateData& data,
                   const std::string& sbnotuploadsize) -> std::optional<TMaterialFile> {
        const TTemplateForm* form = data.Forms.Find(item.FormName);
        TForm_FJLoad dialog(owner);
        // An item whose form name is not found passes 0 as the size limit.
        dialog.OpenForFixedType(item.TipText, data, form ? form->MAXFileSize : 0);
        dialog.SetSizeLimitFlag(sbnotuploadsize);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        const TIntakeResult& chosen = dialog.Result();
        return TMaterialFile{chosen.FilePath, chosen.FileName, chosen.FileGuid, chosen.Memo, {}};
    };
}

} // namespace vorax
