#include "control/preview_page.h"

#include <QPointer>

namespace vorax {

namespace {

// Stands in for the preview page until one is installed: shows nothing and keeps no submitted flag.
class TEmptyPreviewPage : public TPreviewPage {
public:
    explicit TEmptyPreviewPage(QWidget* parent) : FWidget(new QWidget(parent)) { FWidget->setObjectName("FrmPreView"); }
    ~TEmptyPreviewPage() override { delete FWidget; }
    QWidget* Widget() override { return FWidget; }
    void ShowPreview(const TPreviewInputs&, const std::string&, const std::string&) override {}
    std::string Submitted() const override { return {}; }

private:
    QPointer<QWidget> FWidget;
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
    return std::make_unique<TEmptyPreviewPage>(parent);
}

} // namespace vorax
