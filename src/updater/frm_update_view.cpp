/*
 * Implements the view callbacks that the update steps call: one file-tree row per listed file,
 * with icon, date and status columns, plus the log memo and the two progress bars. The row setters
 * do nothing for an index that has no row.
 */
#include "updater/frm_update.h"

#include "base/user_interface.h"
#include "ui/qt_text.h"
#include "updater/update_pixmaps.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

namespace vorax {

namespace {

// A progress bar's range is an int: byte counts are scaled down to fit.
void SetBar(QProgressBar& bar, long long maximum, long long position) {
    // A maximum below one switches the bar to its busy indicator instead of setting a range.
    if (maximum < 1) {
        bar.setRange(0, 0);
        return;
    }
    long long divisor = 1;
    // Divides by powers of 1024 until the maximum fits; for example, 3,000,000,000 bytes gives
    // divisor 1024 and a range of 2,929,687.
    while (maximum / divisor > 1'000'000'000LL)
        divisor *= 1024;
    bar.setRange(0, static_cast<int>(maximum / divisor));
    // The position is capped at the maximum, so the value never exceeds the range.
    bar.setValue(static_cast<int>(std::min(position, maximum) / divisor));
}

} // namespace

void TFrmUpdate::ShowWindow() {
    CenterOnScreen();
    show();
}

void TFrmUpdate::BringToFront() {
    raise();
    activateWindow();
}

void TFrmUpdate::SetUrlText(const std::string& url) {
    FUrl->setText(QString::fromStdString(url));
}

void TFrmUpdate::ClearRows() {
    FFiles->clear();
}

void TFrmUpdate::AddRow(const std::string& caption, TRowIcon icon) {
    auto* item = new QTreeWidgetItem(FFiles, {ToQString(caption)});
    item->setIcon(0, RowIcon(icon));
}

void TFrmUpdate::SetRowIcon(int row, TRowIcon icon) {
    if (QTreeWidgetItem* item = FFiles->topLevelItem(row)) {
        item->setIcon(0, RowIcon(icon));
        FFiles->scrollToItem(item);
    }
}

void TFrmUpdate::SetRowDate(int row, const std::string& text) {
    if (QTreeWidgetItem* item = FFiles->topLevelItem(row))
        item->setText(1, ToQString(text));
}

void TFrmUpdate::SetRowStatus(int row, const std::string& text) {
    if (QTreeWidgetItem* item = FFiles->topLevelItem(row))
        item->setText(2, ToQString(text));
}

void TFrmUpdate::Log(const std::string& text) {
    QString line = ToQString(text);
    // Strips trailing line breaks, because appendPlainText already starts a new paragraph and the
    // breaks would leave blank lines.
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    FMemo->appendPlainText(line);
}

void TFrmUpdate::SetFileProgress(long long maximum, long long position) {
    SetBar(*FFileBar, maximum, position);
}

void TFrmUpdate::SetOverallProgress(long long maximum, long long position) {
    SetBar(*FGauge, maximum, position);
}

void TFrmUpdate::SetNextButton(const std::string& caption, bool enabled) {
    FNext->setText(ToQString(caption));
    FNext->setEnabled(enabled);
}

void TFrmUpdate::SetStopEnabled(bool enabled) {
    FStop->setEnabled(enabled);
}

} // namespace vorax
