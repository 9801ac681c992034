/*
 * Builds the submission page: a status line with pass and no-pass marks, six buttons (check,
 * submit, cancel, build the PDF, and two downloads), and two help boxes. SetInputs stores the
 * inputs and the commit state. ShowPreview lets ApplyInitialDisplay fill FDisplay from them, and
 * Render copies FDisplay onto the widgets, so every button's visible and enabled state comes from
 * FDisplay. Non-empty help texts passed to ShowPreview replace the built-in ones.
 */
#include "documents/frm_pre_view.h"

#include "documents/status_marks.h"
#include "ui/qt_text.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorax {

namespace {

constexpr int kMarkSize = 40;

const char* const kSubmissionHelp = "提交说明：\n"
                                    "1. 提交前请先点击“数据校验”检查填写内容，校验通过后再点击“提交确认”；\n"
                                    "2. 提交时系统先保存并上传全部填写内容，提交后项目不能再修改；\n"
                                    "3. 推荐部门推荐之前，可以点击“取消提交”后修改再重新提交。";
const char* const kDownloadHelp = "下载说明：\n"
                                  "1. 点击“生成PDF文件”请服务器生成推荐书，生成需要数分钟；\n"
                                  "2. 项目未提交时生成的是预览版，提交后生成的是正式版；\n"
                                  "3. 生成后点击“下载预览版”或“下载正式版”把推荐书保存到本机。";

// Visibility and enabling are set separately, so a button can be shown yet disabled.
void Apply(QPushButton* button, const TButtonState& state) {
    button->setVisible(state.Visible);
    button->setEnabled(state.Enabled);
}

} // namespace

TFrmPreView::TFrmPreView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrmPreView"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(DocumentPageStyle("vorax--TFrmPreView", 6));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 24, 32, 24);
    column->setSpacing(18);
    column->addWidget(MakeStatusBox());

    auto* buttons = new QHBoxLayout;
    FCheckData = AddButton("数据校验", "BtnCheckData", &TFrmPreView::BtnCheckDataClick);
    FPostOk = AddButton("提交确认", "PostOk", &TFrmPreView::PostOkClick);
    FPostCancel = AddButton("取消提交", "PostCancel", &TFrmPreView::PostCancelClick);
    FBuildPdf = AddButton("生成PDF文件", "btnBuildPDF", &TFrmPreView::btnBuildPDFClick);
    FPreview = AddButton("下载预览版", "BtnPreview", &TFrmPreView::BtnPreviewClick);
    FFinal = AddButton("下载正式版", "BtnFinal", &TFrmPreView::BtnFinalClick);
    for (QPushButton* button : {FCheckData, FPostOk, FPostCancel, FBuildPdf, FPreview, FFinal})
        buttons->addWidget(button);
    buttons->addStretch(1);
    column->addLayout(buttons);
    auto* help = new QHBoxLayout;
    help->setSpacing(18);
    help->addWidget(MakeHelpBox(FLabel7, "Label7", "提交说明", kSubmissionHelp), 1);
    help->addWidget(MakeHelpBox(FLabel6, "Label6", "下载说明", kDownloadHelp), 1);
    column->addLayout(help);
    column->addStretch(1);
    // Render runs once on the default FDisplay, so the page shows a state even before any inputs
    // arrive.
    Render();
}

// Takes a member-function pointer, so each button is created and wired to its slot in one call.
QPushButton* TFrmPreView::AddButton(const char* caption, const char* name, void (TFrmPreView::*handler)()) {
    auto* button = new QPushButton(QString::fromUtf8(caption), this);
    button->setObjectName(QString::fromUtf8(name));
    connect(button, &QPushButton::clicked, this, handler);
    return button;
}

QWidget* TFrmPreView::MakeStatusBox() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    FImaPass = new QLabel(box);
    FImaPass->setObjectName(QStringLiteral("ImaPass"));
    FImaPass->setPixmap(PassMark(kMarkSize));
    FImaNoPass = new QLabel(box);
    FImaNoPass->setObjectName(QStringLiteral("ImaNoPass"));
    FImaNoPass->setPixmap(NoPassMark(kMarkSize));
    FStatus = new QLabel(box);
    FStatus->setObjectName(QStringLiteral("lblPostStatus"));
    row->addWidget(FImaPass);
    row->addWidget(FImaNoPass);
    row->addWidget(FStatus);
    row->addStretch(1);
    return box;
}

// The label goes back through the reference so that ShowPreview can replace its text later. The
// title is set only as the box's accessible name, not as a visible group-box title.
QWidget* TFrmPreView::MakeHelpBox(QLabel*& label, const char* name, const char* title, const char* text) {
    auto* box = new QGroupBox(this);
    box->setAccessibleName(QString::fromUtf8(title));
    auto* layout = new QVBoxLayout(box);
    label = new QLabel(QString::fromUtf8(text), box);
    label->setObjectName(QString::fromUtf8(name));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(label);
    return box;
}

void TFrmPreView::SetInputs(const TPreviewInputs& inputs) {
    FIn = inputs;
    // FCommitState is taken again from the status's xmiscommit on every SetInputs.
    FCommitState = inputs.Status.xmiscommit;
}

void TFrmPreView::ShowPreview(const std::string& submissionHelp, const std::string& downloadHelp) {
    ApplyInitialDisplay(FDisplay, FIn);
    Render();
    // An empty text keeps what the label already shows, either the built-in help or an earlier
    // replacement.
    if (!submissionHelp.empty())
        FLabel7->setText(ToQString(submissionHelp));
    if (!downloadHelp.empty())
        FLabel6->setText(ToQString(downloadHelp));
}

void TFrmPreView::Render() {
    FStatus->setText(QString::fromStdString(FDisplay.StatusText));
    // Any colour other than green or blue falls back to the palette's window-text colour.
    QString colour = palette().color(QPalette::WindowText).name();
    if (FDisplay.Colour == TStatusColour::Green)
        colour = kStatusGreen.name();
    else if (FDisplay.Colour == TStatusColour::Blue)
        colour = kStatusBlue.name();
    FStatus->setStyleSheet(QStringLiteral("color:%1;font-size:24px;font-weight:bold;").arg(colour));
    FImaPass->setVisible(FDisplay.ImaPass);
    FImaNoPass->setVisible(FDisplay.ImaNoPass);
    Apply(FPostOk, FDisplay.PostOk);
    Apply(FPostCancel, FDisplay.PostCancel);
    Apply(FBuildPdf, FDisplay.BuildPdf);
    Apply(FCheckData, FDisplay.CheckData);
    Apply(FPreview, FDisplay.Preview);
    Apply(FFinal, FDisplay.Final);
}

} // namespace vorax
