#pragma once

#include <memory>

#include "forms/editor_frame.h"

namespace vorax {

class TFramBase;

// The editor's view of a form's frame (the kinds of TFramBase).
class TFormFrame : public TEditorFrame {
public:
    explicit TFormFrame(TFramBase& frame) : FFrame(frame) {}

    QWidget* Widget() override;
    TRecordFrame* Records() override;
    QWidget* EditPanel() override;
    bool GridVisible() const override;
    // The kinds lay their grid out themselves ("单行自由" shows none).
    void HideGrid() override {}
    void LendPickers(QTreeWidget* codeTree, QTreeWidget* checkTree, QPlainTextEdit* memo) override;
    TPaperList* Paper() override;
    const TFormControls* Controls() override;
    void SetSourceEnabled(bool on) override;

private:
    TFramBase& FFrame;
};

// The frame factory the editor uses: the frame kind of the form's type, built and bound; nullptr for a
// form type without frame.
std::unique_ptr<TEditorFrame> MakeFormFrame(TTemplateData& data, TTemplateForm& form, TTemplateDataSet* entry,
                                            TFrameItem& item, QWidget* parent);

} // namespace vorax
