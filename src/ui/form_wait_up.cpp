/*
 * Shows block-upload progress with a stop button. The uploader calls SetProgress for each block
 * and reads Continue between blocks. Stop sets Continue to false and hides the window.
 */
#include "ui/form_wait_up.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vorax {

TForm_WaitUp::TForm_WaitUp(QWidget* parent)
    : TFramelessDialog(QStringLiteral(" 请等待..........."), QSize(362, 199), parent), FBar(new QProgressBar(Body())) {
    setObjectName(QStringLiteral("Form_WaitUp"));
    SetStayOnTop(true);
    SetUserClosable(false);
    auto* message = new QLabel(QStringLiteral("正在上传数据，请等待："), Body());
    message->setObjectName(QStringLiteral("lblMessage"));
    message->setProperty("role", QStringLiteral("alert"));
    FBar->setObjectName(QStringLiteral("progressBar"));
    FBar->setTextVisible(false);

    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(22, 18, 22, 18);
    layout->setSpacing(14);
    layout->addWidget(message);
    layout->addWidget(FBar);
    layout->addStretch(1);

    QPushButton* stop = AddButton(QStringLiteral("中止上传"), QStringLiteral("btnStop"));
    // This button is not auto-default, so pressing Enter while it has focus does not stop the
    // upload.
    stop->setAutoDefault(false);
    connect(stop, &QPushButton::clicked, this, &TForm_WaitUp::Stop);
}

void TForm_WaitUp::SetProgress(long long current, long long total) {
    FScale.SetTotal(total);
    // The range starts at 1 unless the maximum is 0, and the value is current + 1. With 4 blocks
    // the range is 1 to 4, so block 0 shows an empty bar and block 3 fills it.
    FBar->setRange(std::min(1, FScale.Maximum()), FScale.Maximum());
    FBar->setValue(FScale.Scaled(current + 1));
    QCoreApplication::processEvents();
}

void TForm_WaitUp::Stop() {
    FContinue = false;
    // Only clears the flag and hides the window; nothing here interrupts a block already in
    // progress.
    hide();
}

} // namespace vorax
