/*
 * Implements the wizard's button handlers and window events. Next advances one page and runs the
 * whole download synchronously, then swaps in the finish button once the last page holds a
 * complete download. Previous interrupts any transfer and steps back one page. Closing asks for
 * confirmation while a download runs or while a finished download has not been installed.
 */
#include "updater/frm_update.h"

#include "base/ini_file.h"
#include "base/text.h"
#include "base/user_interface.h"
#include "ui/qt_text.h"
#include "updater/frm_about.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace vorax {

void TFrmUpdate::NextClicked() {
    // Clamps at the last page, so clicking Next again on the last page reruns the download without
    // moving.
    FNotebook->setCurrentIndex(std::min(FNotebook->currentIndex() + 1, FNotebook->count() - 1));
    FNext->setEnabled(false);
    FNext->setText(QStringLiteral("正下载文件.."));
    FStop->setEnabled(true);
    // DownloadAll returns 1 only when every file was current or downloaded and verified, so any
    // failure or interruption leaves Downloaded false and Next offers another attempt.
    FSteps.SetDownloaded(FSteps.DownloadAll() == 1);
    if (FNotebook->currentIndex() == FNotebook->count() - 1 && FSteps.Downloaded()) {
        FPrevious->hide();
        FNext->hide();
        FStop->hide();
        FFinish->setText(QStringLiteral("更新升级"));
        FFinish->show();
    } else {
        FNext->setText(QStringLiteral("继续下载"));
    }
    // Reached only after DownloadAll has returned, so Stop is enabled just while the download runs
    // inside that call, where processed events let its click through.
    FStop->setEnabled(false);
    FNext->setEnabled(true);
}

void TFrmUpdate::PreviousClicked() {
    StopClicked();
    FNotebook->setCurrentIndex(std::max(FNotebook->currentIndex() - 1, 0));
    FNext->setText(QStringLiteral("下一步"));
    FNext->setEnabled(true);
}

void TFrmUpdate::StopClicked() {
    FSteps.Interrupt();
}

void TFrmUpdate::PageChanged(int page) {
    if (page == 0) {
        FPrevious->setEnabled(false);
        FNext->setText(QStringLiteral("下一步"));
        FNext->setEnabled(true);
    } else {
        FPrevious->setEnabled(true);
    }
}

bool TFrmUpdate::LogVisible() const {
    return !FLogPanel->isHidden();
}

void TFrmUpdate::ToggleLog() {
    const bool show = FLogPanel->isHidden();
    FLogPanel->setVisible(show);
    // Grows or shrinks the fixed window height by the panel's height, so showing and then hiding
    // the log restores the original size.
    setFixedSize(width(), height() + (show ? FLogPanel->height() : -FLogPanel->height()));
}

void TFrmUpdate::ServerClicked() {
    FUrl->clear();
    TIniFile ini(FSteps.ProgramFolder() / "Update.ini");
    for (QListWidgetItem* item : FServers->selectedItems())
        FUrl->setText(ToQString(ini.ReadString("update", FromQString(item->text()), "http://")));
}

void TFrmUpdate::ShowAbout() {
    TFrmAbout about(this);
    about.exec();
}

void TFrmUpdate::showEvent(QShowEvent* event) {
    TFramelessDialog::showEvent(event);
    FNext->setFocus();
}

bool TFrmUpdate::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FLogo && event->type() == QEvent::MouseButtonRelease) {
        ShowAbout();
        return true;
    }
    return TFramelessDialog::eventFilter(watched, event);
}

void TFrmUpdate::reject() {
    std::string question;
    if (FSteps.Transferring())
        question = Gbk("正在下载文件，要退出吗？");
    else if (FFinish->isVisible())
        question = Gbk("文件下载已经完成，但并没有更新文件，要退出吗？");
    if (!question.empty() &&
        ShowMessageBox(question, Gbk("信息提示"), TMsgButtons::YesNo, TMsgIcon::Question) != TMsgResult::Yes)
        return;
    // A transfer still running stops before anything else happens.
    if (FSteps.Transferring())
        FSteps.Abort();
    TFramelessDialog::reject();
}

} // namespace vorax
