// The big-text page's buttons.
#include "documents/frame_big_text.h"

#include "base/files.h"
#include "base/text.h"
#include "base/user_interface.h"
#include "documents/big_text_actions.h"
#include "documents/busy_button.h"
#include "documents/pdf_viewer.h"
#include "documents/word_to_pdf.h"
#include "ui/qt_text.h"

#include <QPushButton>

namespace vorax {

void TFrameBigText::DownTemplateClick() {
    TBigTextActions(FIn, FCopies).DownloadTemplate();
}

void TFrameBigText::PassWordClick() {
    TFileChoice choice;
    choice.Title = Gbk("导入填写内容");
    choice.Filter = Gbk("PDF文件 (*.PDF *.pdf)");
    const std::optional<std::filesystem::path> picked = FIn.Context.Ui().ChooseOpenFile(choice);
    if (!picked)
        return;
    // The busy guard lives until the slot returns, so it covers the whole import.
    TBusyButton busy(FPassWord);
    Import(*picked);
}

void TFrameBigText::ConvertWordClick() {
    TFileChoice choice;
    choice.Title = Gbk("选择填写好的WORD文档");
    choice.Filter = Gbk("WORD文档 (*.doc *.docx *.DOC *.DOCX *.rtf *.odt)");
    const std::optional<std::filesystem::path> picked = FIn.Context.Ui().ChooseOpenFile(choice);
    if (!picked)
        return;
    TBusyButton busy(FConvertWord);
    // The conversion writes into a fresh folder, which is deleted at the end whether the
    // conversion worked or not.
    const std::filesystem::path folder = CreateRandomWorkFolder();
    std::string error;
    std::optional<std::filesystem::path> pdf;
    {
        std::unique_ptr<TWaitDialog> wait =
            FIn.Context.Ui().ShowWait(Gbk("正在把WORD文档转换为PDF文件，请等待....."), TOwner::Control);
        wait->Repaint();
        // On failure Convert returns nothing and leaves its reason in error, which is shown below.
        pdf = TWordToPdf::Convert(*picked, folder, error);
    }
    if (pdf)
        Import(*pdf);
    else
        ShowMessageBox(FIn.Context.Ui(), error, Gbk("提示："));
    DeleteFolderTree(folder);
}

void TFrameBigText::Import(const std::filesystem::path& pdf) {
    // The page is refreshed only when ImportPdf reports success.
    if (TBigTextActions(FIn, FCopies).ImportPdf(pdf))
        ShowBigText();
}

void TFrameBigText::PassPdfClick() {
    const std::optional<std::filesystem::path> file = TBigTextActions(FIn, FCopies).DocumentToShow();
    // When TBigTextActions has no document to show, nothing opens.
    if (file)
        ShowPdf(*file, ToQString(Trim(FIn.Caption)), FViewer, this);
}

} // namespace vorax
