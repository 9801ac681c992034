/*
 * Fits 64-bit progress counts into a QProgressBar's int range and shows them under a message in a
 * wait dialog. TProgressScale divides every value by the smallest whole divisor that keeps the
 * total within INT_MAX. ProgressBegin sets the total and shows the bar. Each later Progress call
 * clamps and scales the count, then lets the event loop run.
 */
#include "ui/form_wait.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace vorax {

void TProgressScale::SetTotal(long long total) {
    FTotal = total < 0 ? 0 : total;
    // The divisor is the ceiling of total / INT_MAX: 5,000,000,000 gives 3, so the maximum is
    // 1,666,666,666. Totals up to INT_MAX, and zero, keep a divisor of 1.
    FDivisor = FTotal > 0 ? (FTotal - 1) / INT_MAX + 1 : 1;
}

int TProgressScale::Scaled(long long value) const {
    if (value < 0)
        value = 0;
    // Values are clamped to the range 0 to FTotal, so a count past the total shows as a full bar
    // and never overflows the int.
    return static_cast<int>(std::min(value, FTotal) / FDivisor);
}

TForm_Wait::TForm_Wait(QWidget* parent)
    : TFramelessDialog(QStringLiteral(" 请等待..........."), QSize(362, 146), parent),
      FMessage(new QLabel(QStringLiteral("正在导入数据，请等待："), Body())), FBar(new QProgressBar(Body())) {
    setObjectName(QStringLiteral("Form_Wait"));
    SetStayOnTop(true);
    // The user cannot close this window; it stays until code hides or closes it.
    SetUserClosable(false);
    FMessage->setObjectName(QStringLiteral("lblMessage"));
    FMessage->setProperty("role", QStringLiteral("alert"));
    FMessage->setWordWrap(true);
    FBar->setObjectName(QStringLiteral("progressBar"));
    FBar->setTextVisible(false);
    FBar->hide();

    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(22, 16, 22, 18);
    layout->setSpacing(12);
    layout->addWidget(FMessage, 1);
    layout->addWidget(FBar);
}

void TForm_Wait::SetMessage(const QString& text) {
    FMessage->setText(text);
}

QString TForm_Wait::Message() const {
    return FMessage->text();
}

void TForm_Wait::RepaintNow() {
    repaint();
    // User input stays queued, so only painting and other non-input events are handled here;
    // Progress, by contrast, processes every event.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TForm_Wait::ProgressBegin(long long total) {
    FScale.SetTotal(total);
    FBar->setRange(0, FScale.Maximum());
    FBar->setValue(0);
    FBar->show();
}

void TForm_Wait::Progress(long long current) {
    FBar->setValue(FScale.Scaled(current));
    QCoreApplication::processEvents();
}

} // namespace vorax
