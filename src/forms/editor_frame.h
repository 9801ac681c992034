#pragma once

#include <functional>
#include <memory>
#include <string>

class QPlainTextEdit;
class QTreeWidget;
class QWidget;

namespace vorax {

class TFormControls;
class TPaperList;
class TRecordFrame;
struct TFrameItem;
struct TTemplateData;
struct TTemplateDataSet;
struct TTemplateForm;
struct TXmEditInputs;

// What the project editor needs of a form's frame, whatever its kind.
class TEditorFrame {
public:
    virtual ~TEditorFrame() = default;

    virtual QWidget* Widget() = 0;
    // The record operations; nullptr for frames without records (big texts).
    virtual TRecordFrame* Records() = 0;
    // The panel holding the form's controls, where scripts find them; may be nullptr.
    virtual QWidget* EditPanel() = 0;
    virtual bool GridVisible() const = 0;
    virtual void HideGrid() = 0;
    // Lends the editor's code tree, check tree and tip memo to the frame's column band; nullptr takes them back.
    virtual void LendPickers(QTreeWidget* codeTree, QTreeWidget* checkTree, QPlainTextEdit* memo) = 0;
    // The controls built from the form's definitions, which scripts see; nullptr for frames without them.
    virtual const TFormControls* Controls() { return nullptr; }
    // The publication list of a "论著多行" frame, else nullptr.
    virtual TPaperList* Paper() { return nullptr; }
    virtual void SetSourceEnabled(bool) {}
    // The two buttons of a big-text frame follow the project's editability.
    virtual void SetDocumentButtonsEnabled(bool) {}
    // A big-text frame takes the project's inputs and the form's item each time its form is selected.
    virtual void LoadDocument(const TXmEditInputs&, const TFrameItem&, TTemplateData&) {}
};

// Makes the frame of a form on `parent`: its controls built from the definitions and bound to the entry;
// nullptr for a form without frame.
using TEditorFrameFactory = std::function<std::unique_ptr<TEditorFrame>(
    TTemplateData& data, TTemplateForm& form, TTemplateDataSet* entry, TFrameItem& item, QWidget* parent)>;

} // namespace vorax
