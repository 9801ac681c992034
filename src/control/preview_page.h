#pragma once

#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "forms/xm_edit_inputs.h"

namespace vorax {

class TFrmXmEdit;
class TTemplateAWards;
struct TTemplateData;

// What the control hands to the preview and submission page every time it shows it.
struct TPreviewInputs {
    TTemplateData* TemplateData = nullptr;
    TTemplateAWards* Awards = nullptr;
    TFrmXmEdit* Editor = nullptr;
    std::string BaseURL;
    std::string XMGUID;
    std::string RWGUID;
    std::string XMCheckCode;
    std::string XMASKNO;
    std::string XMYear;
    std::filesystem::path WorkFolder;
    TProjectStatus Status;
    std::string ServerTjcommit;
    std::string IsTJEdit;
    bool LocalMode = false;
};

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
