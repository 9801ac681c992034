#pragma once

#include "forms/editor_frame.h"

class QLabel;

namespace vorax {

// Stands for the frame of a "大文本" form until the big-text page is part of the editor: names the form's
// document and says where it is handled.
class TBigTextPlaceholder : public TEditorFrame {
public:
    TBigTextPlaceholder(const TTemplateForm& form, QWidget* parent);
    ~TBigTextPlaceholder() override;

    QWidget* Widget() override { return FWidget; }
    TRecordFrame* Records() override { return nullptr; }
    QWidget* EditPanel() override { return nullptr; }
    bool GridVisible() const override { return false; }
    void HideGrid() override {}
    void LendPickers(QTreeWidget*, QTreeWidget*, QPlainTextEdit*) override {}

private:
    QWidget* FWidget;
};

} // namespace vorax
