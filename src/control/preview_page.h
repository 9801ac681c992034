#pragma once

#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "documents/preview_inputs.h"

namespace vorax {

// The third page of a server-mode control, as the control sees it. The page owns its widget.
class TPreviewPage {
public:
    virtual ~TPreviewPage() = default;
    virtual QWidget* Widget() = 0;
    // Takes the inputs and sets the initial display with the two instruction texts.
    virtual void ShowPreview(const TPreviewInputs& inputs, const std::string& commit1Text,
                             const std::string& commit2Text) = 0;
    // The page's own copy of xmiscommit, changed by a submission or withdrawal; empty before any showing.
    virtual std::string Submitted() const = 0;
};

using TPreviewPageFactory = std::function<std::unique_ptr<TPreviewPage>(QWidget* parent)>;

// The factory of the preview page; an empty one gives an empty page.
void SetPreviewPageFactory(TPreviewPageFactory factory);
std::unique_ptr<TPreviewPage> MakePreviewPage(QWidget* parent);

} // namespace vorax
