/*
 * Supplies the server-mode preview page. A factory set through SetPreviewPageFactory builds it
 * when one is set; otherwise a submission page wrapping TFrmPreView is built. The factory is one
 * function-local static, so setting it affects every later MakePreviewPage in the process.
 */
#include "control/preview_page.h"

#include "documents/frm_pre_view.h"

#include <QPointer>

namespace vorax {

namespace {

// The submission page of the documents: its state, check, submit, withdraw and recommendation PDF.
class TSubmissionPage : public TPreviewPage {
public:
    explicit TSubmissionPage(QWidget* parent) : FPage(new TFrmPreView(parent)) {}
    ~TSubmissionPage() override { delete FPage; }
    QWidget* Widget() override { return FPage; }
    void ShowPreview(const TPreviewInputs& inputs, const std::string& commit1Text,
                     const std::string& commit2Text) override {
        FPage->SetInputs(inputs);
        FPage->ShowPreview(commit1Text, commit2Text);
        FShown = true;
    }
    std::string Submitted() const override { return FShown && FPage ? FPage->CommitState() : std::string(); }

private:
    // The QPointer turns null if the parent deletes the page widget first, so the destructor's
    // delete and the check in Submitted see null rather than a freed widget.
    QPointer<TFrmPreView> FPage;
    bool FShown = false;
};

TPreviewPageFactory& Factory() {
    static TPreviewPageFactory factory;
    return factory;
}

} // namespace

void SetPreviewPageFactory(TPreviewPageFactory factory) {
    Factory() = std::move(factory);
}

std::unique_ptr<TPreviewPage> MakePreviewPage(QWidget* parent) {
    if (Factory())
        return Factory()(parent);
    return std::make_unique<TSubmissionPage>(parent);
}

} // namespace vorax
