/*
 * Polls the server about the PDF job and shows its state. Code "-7" starts both timers: the poll
 * timer repeats the question and the progress timer steps the bar. Any other code stops the timers
 * and shows either the ready text or the refusal, in a message box and in the label. done stops
 * the timers before the dialog closes, so no poll follows a close.
 */
#include "documents/form_gif_tip.h"

#include "base/text.h"
#include "base/user_interface.h"
#include "documents/file_key_answer.h"
#include "forms/editor_context_of.h"
#include "ui/qt_text.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vorax {

TForm_GifTip::TForm_GifTip(TPdfJob job, QWidget* parent)
    : TFramelessDialog(QStringLiteral("提示："), QSize(420, 170), parent), FJob(std::move(job)),
      FLabel1(new QLabel(Body())), FBar(new QProgressBar(Body())), FPollTimer(new QTimer(this)),
      FProgressTimer(new QTimer(this)) {
    setObjectName(QStringLiteral("Form_GifTip"));
    AddStripClose(QStringLiteral("BtnClose"));
    FBtnexit = AddButton(QStringLiteral("关闭"), QStringLiteral("Btnexit"));
    connect(FBtnexit, &QPushButton::clicked, this, &QDialog::reject);
    FLabel1->setObjectName(QStringLiteral("Label1"));
    FLabel1->setWordWrap(true);
    FBar->setObjectName(QStringLiteral("ProgressBar"));
    // Range 1..10. Advance steps the counter 2, 3, … 10, then resets it to 0, so the next step
    // shows 1 again and the bar cycles.
    FBar->setRange(1, 10);
    FBar->setTextVisible(false);
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(22, 16, 22, 12);
    layout->setSpacing(12);
    layout->addWidget(FLabel1, 1);
    layout->addWidget(FBar);
    FPollTimer->setInterval(kPollMs);
    FProgressTimer->setInterval(kProgressMs);
    connect(FPollTimer, &QTimer::timeout, this, &TForm_GifTip::Poll);
    connect(FProgressTimer, &QTimer::timeout, this, &TForm_GifTip::Advance);
    CenterOnScreen();
}

void TForm_GifTip::Start() {
    FCounter = 1;
    Poll();
}

void TForm_GifTip::Poll() {
    ShowCode(AskFileKey(EditorContextOf(this), CompleteUrl(FJob)).Code);
}

void TForm_GifTip::ShowCode(const std::string& code) {
    if (code == "-7") {
        // start() restarts a running QTimer, so each "-7" answer begins both intervals anew.
        SetPolling(true);
        FBar->setValue(FCounter);
        FLabel1->setText(QStringLiteral("正在生成PDF文件，可能需要数分钟.................     "));
        return;
    }
    SetPolling(false);
    if (code == "1") {
        FLabel1->setText(QStringLiteral("PDF文件已经生成，请点击下载推荐书按钮下载推荐书     "));
        FBtnexit->setText(QStringLiteral("确定"));
        return;
    }
    // Codes "-1" to "-5" get their own texts. Any other code, including an empty answer, gets the
    // general request error.
    const std::string text = Gbk(CodeText({{"-1", "参数为空！"},
                                           {"-2", "项目为空！"},
                                           {"-3", "验证码错误！"},
                                           {"-4", "任务不存在！"},
                                           {"-5", "项目推荐书定义对象不存在！"}},
                                          code, "提交生成PDF请求出错！"));
    ShowMessageBox(EditorContextOf(this).Ui(), text, Gbk("提示："));
    FLabel1->setText(ToQString(text));
}

void TForm_GifTip::SetPolling(bool on) {
    for (QTimer* timer : {FPollTimer, FProgressTimer})
        on ? timer->start() : timer->stop();
    FBar->setVisible(on);
}

bool TForm_GifTip::Polling() const {
    return FPollTimer->isActive();
}

QString TForm_GifTip::StatusText() const {
    return FLabel1->text();
}

void TForm_GifTip::Advance() {
    ++FCounter;
    FBar->setValue(FCounter);
    // The reset comes after setValue, so 10 is shown once before the bar starts over at 1.
    if (FCounter >= 10)
        FCounter = 0;
}

void TForm_GifTip::done(int result) {
    // Both timers stop before the base class closes, whether the dialog is accepted or rejected.
    SetPolling(false);
    TFramelessDialog::done(result);
}

} // namespace vorax
