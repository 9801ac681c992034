/*
 * Picks the editor frame for a form. Big-text forms get a TFrameBigText named after the form;
 * every other type goes to MakeFormFrame.
 */
#include "documents/document_frames.h"

#include "base/text.h"
#include "documents/frame_big_text.h"
#include "forms/form_frame.h"
#include "model/template_form.h"
#include "ui/qt_text.h"

namespace vorax {

std::unique_ptr<TEditorFrame> MakeDocumentFrame(TTemplateData& data, TTemplateForm& form, TTemplateDataSet* entry,
                                                TFrameItem& item, QWidget* parent) {
    // The form type is compared after UpperAscii.
    if (UpperAscii(form.FormType) != Gbk("大文本"))
        return MakeFormFrame(data, form, entry, item, parent);
    auto frame = std::make_unique<TFrameBigText>(parent);
    frame->setObjectName(ToQString(form.FormName));
    return frame;
}

} // namespace vorax
