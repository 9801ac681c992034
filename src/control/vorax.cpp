// The control's frame: header over the page area, the pages and how they are shown.
#include "control/vorax.h"

#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/files.h"
#include "base/text.h"
#include "base/user_interface.h"
#include "control/control_header.h"
#include "control/preview_page.h"
#include "documents/document_frames.h"
#include "documents/frm_xm_attachment.h"
#include "documents/material_intake.h"
#include "documents/qt_photo_editor.h"
#include "forms/editor_context_of.h"
#include "forms/frm_xm_edit.h"
#include "model/template_data.h"
#include "model/template_report.h"
#include "script/script_engine.h"
#include "ui/qt_ui.h"

namespace vorax {

namespace {

// The initial size given to the control at construction; the scroll area handles a host that gives
// it less room.
constexpr int kDesignWidth = 800;
constexpr int kDesignHeight = 538;

// A text file's lines, each followed by one CR; empty when the file is missing.
std::string CommitText(const std::filesystem::path& folder, const char* name) {
    // The file name is matched without regard to case.
    const auto file = FindIgnoringCase(folder, name);
    if (!file)
        return {};
    std::string text;
    try {
        // Lines are joined back with a single CR after each, the last included.
        for (const std::string& line : SplitLines(ReadFileBytes(*file)))
            text += line + '\r';
    } catch (const TFileError&) {
        return {};
    }
    return text;
}

} // namespace

TVORAX::TVORAX(QWidget* parent) : TVORAX(nullptr, parent) {}

TVORAX::TVORAX(TUserInterface& port, QWidget* parent) : TVORAX(&port, parent) {}

// Members initialise in declaration order: FOwnUi and FPhotoEditor exist before FContext takes
// their pointers, and FContext exists before the engine receives it. FOwnUi is made only when no
// port was given and the default port is a Qt port; otherwise it is null.
TVORAX::TVORAX(TUserInterface* port, QWidget* parent)
    : QWidget(parent), FOwnUi(!port && dynamic_cast<TQtUi*>(&Ui()) ? std::make_unique<TQtUi>() : nullptr),
      FPhotoEditor(std::make_unique<TQtPhotoEditor>(this)), FContext{.Port = port ? port : FOwnUi.get(),
                                                                     .Clock = {},
                                                                     .Photos = FPhotoEditor.get()},
      FEngine(std::make_unique<TScriptEngine>(FContext)), FTemplateReports(std::make_unique<TTemplateReports>()) {
    setObjectName("VORAX");
    // The pages, their frames and their dialogs find this control's port and photo dialog through it.
    SetEditorContext(*this, FContext);
    // Both owner kinds map to this control, so boxes owned by the application also open over it.
    if (FOwnUi) {
        FOwnUi->SetOwnerWidget(TOwner::Control, this);
        FOwnUi->SetOwnerWidget(TOwner::Application, this);
    }
    setWindowTitle(QStringLiteral("VORAX"));
    resize(kDesignWidth, kDesignHeight);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // A page that gives the control less room than its pages need gets scroll bars, not a cut-off form.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("ControlScroll");
    scroll->setFrameShape(QFrame::NoFrame);
    // With a resizable widget the body stretches to the viewport while that is large enough, and
    // scroll bars appear only below that size.
    scroll->setWidgetResizable(true);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    FHeader = new TControlHeader(body);
    column->addWidget(FHeader);
    FPnlEdit = new QWidget(body);
    FPnlEdit->setObjectName("pnlEdit");
    FPnlEdit->setAttribute(Qt::WA_StyledBackground);
    FPnlEdit->setStyleSheet("#pnlEdit{background: palette(base); border: 1px solid #9db7d6;}");
    auto* pages = new QVBoxLayout(FPnlEdit);
    pages->setContentsMargins(1, 1, 1, 1);
    // A stretch of 1 gives the page area all the height the header does not use.
    column->addWidget(FPnlEdit, 1);
    scroll->setWidget(body);
    outer->addWidget(scroll);

    connect(FHeader->BtnXMText, &QToolButton::clicked, this, &TVORAX::BtnXMTextClick);
    connect(FHeader->BtnXMAttachment, &QToolButton::clicked, this, &TVORAX::BtnXMAttachmentClick);
    connect(FHeader->BtnPreview, &QToolButton::clicked, this, &TVORAX::BtnPreviewClick);
    connect(FHeader->BtnAboutText, &QToolButton::clicked, this, &TVORAX::BtnAboutTextClick);
    connect(FHeader->BtnUpPost, &QToolButton::clicked, this, &TVORAX::BtnUpPostClick);
    connect(FHeader->BtnCancelPost, &QToolButton::clicked, this, &TVORAX::BtnCancelPostClick);
    // The upload and withdraw buttons start hidden; SetHeaderButtons shows one of them in local
    // mode.
    FHeader->BtnUpPost->hide();
    FHeader->BtnCancelPost->hide();
}

TVORAX::~TVORAX() {
    // Destruction goes through Close, which only returns the notice if Close already ran.
    Close();
}

std::string TVORAX::Close() {
    // FClosed is set before saving, so a second Close, such as the destructor's, skips the save
    // and clearing.
    if (!FClosed) {
        // The scope keeps this control's port as the default while the save at close may show
        // messages.
        const auto scope = Scope();
        FClosed = true;
        SaveAtClose();
        ClearProject();
    }
    return FKeptNotice;
}

std::unique_ptr<TScopedUi> TVORAX::Scope() const {
    // With no port in the context no scope is made, and the default port stays as it is.
    return FContext.Port ? std::make_unique<TScopedUi>(*FContext.Port) : nullptr;
}

void TVORAX::TellGbk(const std::string& text, const std::string& caption) const {
    TMessage message;
    message.Text = text;
    message.Caption = caption;
    message.Owner = TOwner::Control;
    Port().MessageBox(message);
}

void TVORAX::Tell(const char* utf8Text, const char* utf8Caption) const {
    TellGbk(Gbk(utf8Text), Gbk(utf8Caption));
}

bool TVORAX::RefuseSecondProject() const {
    // A loaded template or already built pages both count as an open project.
    if (!FTemplateData && FPages.empty())
        return false;
    Tell("本控件已经打开了一个项目。请在新的窗口中打开其他项目。", "提示");
    return true;
}

void TVORAX::CreatePages() {
    FEditor = new TFrmXmEdit(*FEngine, MakeDocumentFrame, FPnlEdit);
    FEditor->SetMaterialIntake(MakeMaterialIntake(this));
    // The editor's save writes the work folder; in local mode the user's package follows at once, so that
    // a saved edit survives a crash before the control closes.
    if (auto* save = FEditor->findChild<QPushButton*>("BtnSave"); save && FState.LocalMode)
        connect(save, &QPushButton::clicked, this, &TVORAX::SavePackage);
    FAttachment = new TFrmXMAttachment(FPnlEdit);
    FAttachment->setObjectName("FrmXMAttachment");
    // ShowPage and FCurrentPage index into this order; local mode stops after the first two pages.
    FPages = {FEditor, FAttachment};
    if (!FState.LocalMode) {
        FPreview = MakePreviewPage(FPnlEdit);
        auto* about = new QWidget(FPnlEdit);
        about->setObjectName("FrmAboutText");
        FPages.push_back(FPreview->Widget());
        FPages.push_back(about);
    }
    for (QWidget* page : FPages) {
        // Every page starts hidden; ShowPage then makes one of them visible.
        page->hide();
        FPnlEdit->layout()->addWidget(page);
    }
    // The two instruction texts are read from the template folder each time the pages are created,
    // and are empty when the files are missing.
    FState.Commit1Text = CommitText(FState.TemplateFolder(), "commit1.txt");
    FState.Commit2Text = CommitText(FState.TemplateFolder(), "commit2.txt");
    FCurrentPage = 0;
}

void TVORAX::ShowXMEdit(bool full) {
    // Nothing happens before CreatePages has set FCurrentPage and built the editor.
    if (FCurrentPage < 0 || !FEditor)
        return;
    if (FTemplateData && FAwards) {
        // A full load without an award code takes the award the awards list uses.
        if (full && FState.AwardCode.empty())
            FState.AwardCode = FAwards->UseAward;
        TXmEditInputs inputs = FState.EditorInputs();
        // A partly uploaded local project is read-only.
        if (FState.LocalMode && FTemplateData->Info.BreakPointNum != 0)
            inputs.Status.xmiscommit = std::string(1, 'Y');
        // A full load rebuilds the tree and reloads the editor; otherwise only the status and edit
        // flag are refreshed before SetFormStatues.
        if (full) {
            FEditor->Inputs = inputs;
            FEditor->CreateTree();
            FEditor->LoadEditor(FTemplateData, "", FAwards.get());
        } else {
            FEditor->Inputs.Status = inputs.Status;
            FEditor->Inputs.isedit = inputs.isedit;
        }
        FEditor->SetFormStatues();
    }
    // Page 0 is shown even when no template or awards are loaded.
    ShowPage(0);
}

void TVORAX::ShowPage(int index) {
    // An index outside the page range hides every page.
    for (int i = 0; i < PageCount(); ++i)
        FPages[static_cast<std::size_t>(i)]->setVisible(i == index);
}

void TVORAX::SetHeaderButtons(bool localMode) {
    if (!localMode) {
        FHeader->BtnUpPost->hide();
        FHeader->BtnCancelPost->hide();
        FHeader->BtnPreview->show();
        return;
    }
    FHeader->BtnPreview->hide();
    // In local mode the two buttons alternate on tjcommit: "Y" shows only withdraw, and any other
    // value shows only upload.
    const bool recommended = FState.Status.tjcommit == "Y";
    FHeader->BtnUpPost->setVisible(!recommended);
    FHeader->BtnCancelPost->setVisible(recommended);
}

void TVORAX::FillHeader(int pixelsPerByte) {
    if (!FTemplateData)
        return;
    const TTemplateInfo& info = FTemplateData->Info;
    FHeader->SetTitle(info.Memo, info.AwardCaption, info.Depart, pixelsPerByte);
}

} // namespace vorax
