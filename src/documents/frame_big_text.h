#pragma once

#include "documents/big_text_inputs.h"
#include "documents/browse_copies.h"
#include "forms/editor_frame.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace vorax {

class TPdfViewer;

// The page of a "大文本" form: download the form's Word template, import the filled-in document as PDF
// (converting a Word document first when LibreOffice is installed), browse the imported PDF, and whether
// the project holds one. The editor hands the inputs over with SetInputs and then calls ShowBigText.
class TFrameBigText : public QWidget, public TEditorFrame {
    Q_OBJECT
public:
    explicit TFrameBigText(QWidget* parent = nullptr);
    ~TFrameBigText() override;

    void SetInputs(const TBigTextInputs& inputs) { FIn = inputs; }
    const TBigTextInputs& Inputs() const { return FIn; }
    // Refreshes the title and the filled/not-filled status.
    void ShowBigText();
    TPdfViewer* Viewer() const { return FViewer; }
    const TBrowseCopies& BrowseCopies() const { return FCopies; }

    QWidget* Widget() override { return this; }
    TRecordFrame* Records() override { return nullptr; }
    QWidget* EditPanel() override { return nullptr; }
    bool GridVisible() const override { return false; }
    void HideGrid() override {}
    void LendPickers(QTreeWidget*, QTreeWidget*, QPlainTextEdit*) override {}
    void SetDocumentButtonsEnabled(bool enabled) override;
    void LoadDocument(const TXmEditInputs& editor, const TFrameItem& item, TTemplateData& data) override;

public slots:
    void DownTemplateClick();
    void PassWordClick();
    void ConvertWordClick();
    void PassPdfClick();

private:
    QPushButton* AddButton(const char* caption, const char* name);
    QWidget* MakeInstructions();
    void Import(const std::filesystem::path& pdf);

    TBigTextInputs FIn;
    TBrowseCopies FCopies;
    TPdfViewer* FViewer = nullptr;
    QLabel* FTitle;
    QLabel* FStatus;
    QLabel* FImaPass;
    QLabel* FImaNoPass;
    QPushButton* FDownTemplate;
    QPushButton* FPassWord;
    QPushButton* FConvertWord;
    QPushButton* FPassPdf;
    QLabel* FHelpLink;
};

} // namespace vorax
