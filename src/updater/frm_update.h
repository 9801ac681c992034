/*
 * Declares the update wizard dialog, which both drives an update and displays it. It owns the
 * TUpdateSteps object that does the work and implements the TUpdateView callbacks through which
 * those steps fill the file rows, the log and the progress bars. The wizard pages sit in a stacked
 * widget. The button slots move between the pages and run the download from Next, and reject asks
 * for confirmation before closing during a transfer. Steps() exposes the owned steps so the caller
 * can configure and start them.
 */
#pragma once

#include "ui/frameless_dialog.h"
#include "updater/update_steps.h"
#include "updater/update_view.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

namespace vorax {

// The update wizard "网络升级程序": hidden while start-up finds nothing to do; shows the downloads
// when the user agrees to update, and stays open for manual use when start-up fails.
class TFrmUpdate : public TFramelessDialog, public TUpdateView {
    Q_OBJECT
public:
    explicit TFrmUpdate(const std::filesystem::path& programFolder, QWidget* parent = nullptr);

    // Returns the owned steps by reference, so they live exactly as long as the dialog.
    TUpdateSteps& Steps() { return FSteps; }
    bool LogVisible() const;

    void ShowWindow() override;
    void BringToFront() override;
    void SetUrlText(const std::string& url) override;
    void ClearRows() override;
    void AddRow(const std::string& caption, TRowIcon icon) override;
    void SetRowIcon(int row, TRowIcon icon) override;
    void SetRowDate(int row, const std::string& text) override;
    void SetRowStatus(int row, const std::string& text) override;
    void Log(const std::string& text) override;
    void SetFileProgress(long long maximum, long long position) override;
    void SetOverallProgress(long long maximum, long long position) override;
    void SetNextButton(const std::string& caption, bool enabled) override;
    void SetStopEnabled(bool enabled) override;

public slots:
    void NextClicked();
    void PreviousClicked();
    void StopClicked();
    void ToggleLog();
    void ServerClicked();
    void ShowAbout();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildFirstPage();
    QWidget* BuildSecondPage();
    void BuildLogPanel();
    void PageChanged(int page);
    void FillServers();

    TUpdateSteps FSteps;
    QLabel* FLogo;
    // Holds the wizard pages; NextClicked and PreviousClicked clamp its index to the page range.
    QStackedWidget* FNotebook;
    QListWidget* FServers;
    QLineEdit* FUrl;
    QProgressBar* FFileBar;
    QProgressBar* FGauge;
    QTreeWidget* FFiles;
    QPushButton* FFinish;
    QPushButton* FPrevious;
    QPushButton* FNext;
    QPushButton* FLogButton;
    QPushButton* FStop;
    QWidget* FLogPanel;
    QPlainTextEdit* FMemo;
};

} // namespace vorax
