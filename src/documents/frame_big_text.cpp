/*
 * Builds the big-text page: a title, a filled or not-filled status with one of two marks, four
 * document buttons, and a rich-text instruction block with a help link. LoadDocument turns the
 * editor's data into TBigTextInputs, stores them and refreshes the page. ShowBigText asks
 * TBigTextActions whether the project holds a record and shows the status from that answer. The
 * button slots in frame_big_text_actions.cpp work on the same FIn and FCopies.
 */
#include "documents/frame_big_text.h"

#include "base/text.h"
#include "base/user_interface.h"
#include "documents/big_text_actions.h"
#include "documents/pdf_viewer.h"
#include "documents/status_marks.h"
#include "documents/word_to_pdf.h"
#include "ui/qt_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vorax {

namespace {

// Side length in pixels of the pass and no-pass marks.
constexpr int kMarkSize = 22;

const char* const kInstructions = "<b>操作步骤：</b><br>"
                                  "1. 点击“下载填写模板”，把本部分的WORD填写模板保存到本机；<br>"
                                  "2. 按模板的格式和下面的撰写要求填写WORD文档；<br>"
                                  "3. 把填写好的WORD文档转换为PDF文件；<br>"
                                  "4. 点击“导入填写内容”选择该PDF文件，导入后可点击“浏览填写内容”查看。<br><br>"
                                  "<b>撰写要求：</b><br>"
                                  "1. 不得改动模板的标题和格式，内容实事求是，文字简明扼要；<br>"
                                  "2. PDF文件的大小和页数不得超过本部分的规定；<br>"
                                  "3. 重新导入会替换已导入的内容；项目提交后不能再导入。";

} // namespace

TFrameBigText::TFrameBigText(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrameBigText"));
    setAttribute(Qt::WA_StyledBackground);
    // Qt style sheets name a class inside a namespace with "--" in place of "::", so this selector
    // matches vorax::TFrameBigText.
    setStyleSheet(DocumentPageStyle("vorax--TFrameBigText", 5));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 18, 24, 18);
    column->setSpacing(12);
    FTitle = new QLabel(this);
    FTitle->setObjectName(QStringLiteral("LabTitle"));
    FTitle->setStyleSheet(QStringLiteral("font-size:18px;font-weight:bold;"));
    column->addWidget(FTitle);

    auto* status = new QHBoxLayout;
    FImaPass = new QLabel(this);
    FImaPass->setObjectName(QStringLiteral("ImaPass"));
    FImaPass->setPixmap(PassMark(kMarkSize));
    FImaNoPass = new QLabel(this);
    FImaNoPass->setObjectName(QStringLiteral("ImaNoPass"));
    FImaNoPass->setPixmap(NoPassMark(kMarkSize));
    FStatus = new QLabel(this);
    FStatus->setObjectName(QStringLiteral("LabStatus"));
    for (QWidget* widget :
         {static_cast<QWidget*>(FImaPass), static_cast<QWidget*>(FImaNoPass), static_cast<QWidget*>(FStatus)})
        status->addWidget(widget);
    status->addStretch(1);
    column->addLayout(status);

    auto* buttons = new QHBoxLayout;
    FDownTemplate = AddButton("下载填写模板", "RzBtnDownTemplate");
    FPassWord = AddButton("导入填写内容", "RzBtnPassWord");
    FConvertWord = AddButton("转换并导入", "BtnConvertWord");
    FPassPdf = AddButton("浏览填写内容", "RzBtnPassPdf");
    FDownTemplate->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    FPassWord->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    FConvertWord->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    FPassPdf->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    FConvertWord->setToolTip(QStringLiteral("用LibreOffice把填写好的WORD文档转换为PDF文件并导入"));
    // The convert button is shown only when TWordToPdf reports that it is available.
    // SetDocumentButtonsEnabled still enables and disables it along with the others.
    FConvertWord->setVisible(TWordToPdf::Available());
    for (QPushButton* button : {FDownTemplate, FPassWord, FConvertWord, FPassPdf})
        buttons->addWidget(button);
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addWidget(MakeInstructions());
    column->addStretch(1);

    connect(FDownTemplate, &QPushButton::clicked, this, &TFrameBigText::DownTemplateClick);
    connect(FPassWord, &QPushButton::clicked, this, &TFrameBigText::PassWordClick);
    connect(FConvertWord, &QPushButton::clicked, this, &TFrameBigText::ConvertWordClick);
    connect(FPassPdf, &QPushButton::clicked, this, &TFrameBigText::PassPdfClick);
}

TFrameBigText::~TFrameBigText() = default;

QPushButton* TFrameBigText::AddButton(const char* caption, const char* name) {
    auto* button = new QPushButton(QString::fromUtf8(caption), this);
    button->setObjectName(QString::fromUtf8(name));
    return button;
}

QWidget* TFrameBigText::MakeInstructions() {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 8, 0, 0);
    auto* text = new QLabel(QString::fromUtf8(kInstructions), box);
    text->setObjectName(QStringLiteral("LabInstructions"));
    text->setWordWrap(true);
    text->setTextFormat(Qt::RichText);
    FHelpLink = new QLabel(box);
    FHelpLink->setObjectName(QStringLiteral("LabHelpLink"));
    FHelpLink->setText(
        QStringLiteral("<a href=\"help\">需要了解DOC文档转换为PDF文档的方法,请到相关资料中下载说明文档。</a>"));
    connect(FHelpLink, &QLabel::linkActivated, this,
            [this] { FIn.Context.Ui().OpenWithDefaultProgram(FIn.BaseURL + "pdf/wordtopdf.htm"); });
    column->addWidget(text);
    column->addWidget(FHelpLink);
    return box;
}

void TFrameBigText::LoadDocument(const TXmEditInputs& editor, const TFrameItem& item, TTemplateData& data) {
    SetInputs(BigTextInputsOf(editor, item, data));
    ShowBigText();
}

void TFrameBigText::ShowBigText() {
    FTitle->setText(ToQString(FIn.Caption));
    // Without template data the status is "not filled", and TBigTextActions is not asked at all.
    const bool filled = FIn.TemplateData && TBigTextActions(FIn, FCopies).Record();
    FStatus->setText(filled ? QStringLiteral("已加入填写内容") : QStringLiteral("未加入填写内容"));
    const QColor colour = filled ? kStatusGreen : kStatusBlue;
    FStatus->setStyleSheet(QStringLiteral("color:%1;font-size:14px;font-weight:bold;").arg(colour.name()));
    // Exactly one of the two marks is visible at any time, matching the status text.
    FImaPass->setVisible(filled);
    FImaNoPass->setVisible(!filled);
    // The help page lies on the platform's site; a project kept only locally has no site to send the user to.
    FHelpLink->setVisible(!FIn.BaseURL.empty());
}

void TFrameBigText::SetDocumentButtonsEnabled(bool enabled) {
    // FPassPdf is left out, so an imported document can still be browsed while the other buttons
    // are disabled.
    FDownTemplate->setEnabled(enabled);
    FPassWord->setEnabled(enabled);
    FConvertWord->setEnabled(enabled);
}

} // namespace vorax
