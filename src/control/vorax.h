#pragma once

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "base/editor_context.h"
#include "control/control_state.h"

class QToolButton;

namespace vorax {

class TControlHeader;
class TFrmXMAttachment;
class TFrmXmEdit;
class TPreviewPage;
class TQtPhotoEditor;
class TQtUi;
class TScopedUi;
class TScriptEngine;
class TTemplateAWards;
class TTemplateReports;
class TUserInterface;
struct TTemplateData;

// The editor control: a header with the award's title and the page buttons over the page area
// (editor, attachments, and in server mode preview and an empty page). One control serves one
// project, opened by one entry operation; destroying the control saves the project and removes its
// work folder. Texts of the entry operations are GBK.
class TVORAX : public QWidget {
    Q_OBJECT
public:
    explicit TVORAX(QWidget* parent = nullptr);
    // A host that brings the port this control's dialogs go to (its own window, a test).
    explicit TVORAX(TUserInterface& port, QWidget* parent = nullptr);
    ~TVORAX() override;

    void Init(const std::string& XMGUID, const std::string& RWGUID, const std::string& XMASKNO,
              const std::string& XMCheckCode, const std::string& BaseURL);
    void NewXMProject(const std::string& Award, const std::string& aYear, const std::string& XMPath,
                      const std::string& XMASKNO, const std::string& XMCheckNo);
    void LoadXMProject(const std::string& XMPath);
    void GetTemplateName(const std::string& DirectoryPath);
    // Takes effect at the next Init.
    void IsEdit(const std::string& IsTJEdit) { FState.IsTJEdit = IsTJEdit; }

    void BtnXMTextClick();
    void BtnXMAttachmentClick();
    void BtnPreviewClick();
    void BtnAboutTextClick();
    void BtnUpPostClick();
    void BtnCancelPostClick();
    void BtnSaveClick();

    const TControlState& State() const { return FState; }
    // The port, photo dialog and clock of this control and of everything on its pages. The port is the
    // host's when it brought one; else, with a Qt port as the process default, a port of its own whose
    // dialogs belong to this control; otherwise the process default.
    const TEditorContext& Context() const { return FContext; }
    TTemplateData* TemplateData() const { return FTemplateData; }
    TTemplateAWards* Awards() const { return FAwards.get(); }
    TControlHeader& Header() const { return *FHeader; }
    TFrmXmEdit* Editor() const { return FEditor; }
    TFrmXMAttachment* AttachmentPage() const { return FAttachment; }
    // The shown page (0 editor, 1 attachments, 2 preview, 3 empty), -1 before any.
    int CurrentPage() const { return FCurrentPage; }
    int PageCount() const { return static_cast<int>(FPages.size()); }
    // The destruction steps, run now instead of by the destructor: the project is saved (to the server,
    // or into its package) and the work folder removed. Returns where edits were kept because that save
    // failed (a recovery package or the work folder), empty when nothing had to be kept.
    std::string Close();

signals:
    // The about button: the host's answer to "hello word".
    void ClickBtn(const QString& BtnName);

private:
    TVORAX(TUserInterface* port, QWidget* parent);
    TUserInterface& Port() const { return FContext.Ui(); }
    // While an operation of this control runs, the code below that reaches the process default port
    // reaches this control's port; null when the control has none of its own.
    std::unique_ptr<TScopedUi> Scope() const;
    // A control-owned, top-most message box with OK.
    void Tell(const char* utf8Text, const char* utf8Caption) const;
    void TellGbk(const std::string& text, const std::string& caption) const;
    // One control serves one project: a second entry operation is refused with a message.
    bool RefuseSecondProject() const;
    // Offers the edits a failed save at close kept; true when the user takes them back.
    bool OfferRecovery();
    // Saves restored edits to the server and drops their recovery package once that worked.
    void SaveRestored();
    void PrepareProject();
    bool GetXMfile(const std::filesystem::path& source);
    void CreatePages();
    void ShowXMEdit(bool full);
    void ShowPage(int index);
    void SetHeaderButtons(bool localMode);
    void WriteXMKeys();
    void SyncCommitState();
    void EnterLocalMode();
    void OpenLocalPackage(const std::filesystem::path& path);
    void LoadLocalIndexes();
    void FillHeader(int pixelsPerByte);
    // True when the project reached where it is kept: the server, or the package file in local mode.
    bool SaveXMData();
    // Local mode: packs the work folder into the package file; says where the edits stay when that fails.
    bool SavePackage();
    std::string CheckSaveAllowed() const;
    bool CheckWholeProject();
    bool BuildUploadPackage();
    void UploadPackage();
    void SetSubmitLock(bool unlock);
    void SaveAtClose();
    void ClearProject();

    TControlState FState;
    std::unique_ptr<TQtUi> FOwnUi;
    std::unique_ptr<TQtPhotoEditor> FPhotoEditor;
    TEditorContext FContext;
    std::unique_ptr<TScriptEngine> FEngine;
    std::unique_ptr<TTemplateAWards> FAwards;
    TTemplateData* FTemplateData = nullptr;
    std::unique_ptr<TTemplateReports> FTemplateReports;
    TControlHeader* FHeader;
    QWidget* FPnlEdit;
    std::vector<QWidget*> FPages;
    TFrmXmEdit* FEditor = nullptr;
    TFrmXMAttachment* FAttachment = nullptr;
    std::unique_ptr<TPreviewPage> FPreview;
    int FCurrentPage = -1;
    std::string FKeptNotice;
    bool FKeepWorkFolder = false;
    bool FClosed = false;
};

// The block-upload address of local mode: VORAX_UPLOAD_URL, else the stand-in server served on port 8090.
std::string LocalUploadUrl();

} // namespace vorax
