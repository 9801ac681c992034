#pragma once

#include "documents/preview_display.h"
#include "documents/preview_inputs.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace vorax {

// The preview and submission page: the project's submission state, the whole-project check, submitting
// and withdrawing, the request for the recommendation PDF and its download. The control hands the inputs
// over with SetInputs, calls ShowPreview at every showing and takes the submitted flag back with CommitState.
class TFrmPreView : public QWidget {
    Q_OBJECT
public:
    explicit TFrmPreView(QWidget* parent = nullptr);

    void SetInputs(const TPreviewInputs& inputs);
    const TPreviewInputs& Inputs() const { return FIn; }
    // The texts of commit1.txt and commit2.txt (GBK); an empty one keeps the page's own.
    void ShowPreview(const std::string& submissionHelp, const std::string& downloadHelp);
    // The page's copy of xmiscommit, changed by a submission or a withdrawal.
    const std::string& CommitState() const { return FCommitState; }
    const TPreviewDisplay& Display() const { return FDisplay; }

public slots:
    void BtnCheckDataClick();
    void PostOkClick();
    void PostCancelClick();
    void btnBuildPDFClick();
    void BtnPreviewClick();
    void BtnFinalClick();

private:
    QPushButton* AddButton(const char* caption, const char* name, void (TFrmPreView::*handler)());
    QWidget* MakeStatusBox();
    QWidget* MakeHelpBox(QLabel*& label, const char* name, const char* title, const char* text);
    void Render();
    void Download(QPushButton* button, const std::string& kind);

    TPreviewInputs FIn;
    TPreviewDisplay FDisplay;
    std::string FCommitState;
    QLabel* FStatus;
    QLabel* FImaPass;
    QLabel* FImaNoPass;
    QPushButton* FCheckData;
    QPushButton* FPostOk;
    QPushButton* FPostCancel;
    QPushButton* FBuildPdf;
    QPushButton* FPreview;
    QPushButton* FFinal;
    QLabel* FLabel7;
    QLabel* FLabel6;
};

} // namespace vorax
