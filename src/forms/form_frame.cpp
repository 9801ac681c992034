/*
 * Adapts a TFramBase to the editor's frame interface by forwarding each call to the referenced
 * frame, which the adapter does not own. The factory wraps whatever frame CreateFormFrame builds.
 */
#include "forms/form_frame.h"

#include "forms/data_col_band.h"
#include "forms/fram_base.h"
#include "forms/frame_factory.h"
#include "forms/frame_lz_many_free.h"

namespace vorax {

QWidget* TFormFrame::Widget() {
    return &FFrame;
}

TRecordFrame* TFormFrame::Records() {
    return &FFrame;
}

QWidget* TFormFrame::EditPanel() {
    return &FFrame.EditPanel();
}

bool TFormFrame::GridVisible() const {
    return FFrame.GridVisible();
}

void TFormFrame::LendPickers(QTreeWidget* codeTree, QTreeWidget* checkTree, QPlainTextEdit* memo) {
    FFrame.Band().SetCodeTree(codeTree);
    FFrame.Band().SetCheckTree(checkTree);
    FFrame.Band().SetMemo(memo);
}

TPaperList* TFormFrame::Paper() {
    // Only frames of kind TFrameLZManyFree carry a publication list; all other kinds answer
    // nullptr.
    auto* papers = dynamic_cast<TFrameLZManyFree*>(&FFrame);
    return papers ? &papers->Paper() : nullptr;
}

const TFormControls* TFormFrame::Controls() {
    return &FFrame.Controls();
}

void TFormFrame::SetSourceEnabled(bool on) {
    FFrame.SetSourceEnabled(on);
}

std::unique_ptr<TEditorFrame> MakeFormFrame(TTemplateData& data, TTemplateForm& form, TTemplateDataSet* entry,
                                            TFrameItem& item, QWidget* parent) {
    TFramBase* frame = CreateFormFrame(data, form, entry, item, parent);
    // A nullptr from CreateFormFrame, meaning a form type without a frame, is passed on as an
    // empty pointer.
    return frame ? std::make_unique<TFormFrame>(*frame) : nullptr;
}

} // namespace vorax
