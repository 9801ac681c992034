#pragma once

#include "documents/pdf_job.h"
#include "ui/frameless_dialog.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace vorax {

// Waits for the server to finish a recommendation PDF: asks every 20 s while it is being made, moves a
// progress bar every second, and says when it is ready or why not. Closing it stops both timers.
class TForm_GifTip : public TFramelessDialog {
    Q_OBJECT
public:
    static constexpr int kPollMs = 20000;
    static constexpr int kProgressMs = 1000;

    explicit TForm_GifTip(TPdfJob job, QWidget* parent = nullptr);

    // The counter set to 1 and the first poll; exec() afterwards shows the dialog modally.
    void Start();
    // One question to the server and ShowCode of its answer.
    void Poll();
    // "-7": still working, keep polling; "1": ready; anything else: the refusal, shown.
    void ShowCode(const std::string& code);
    bool Polling() const;
    QString StatusText() const;

protected:
    void done(int result) override;

private:
    void Advance();
    void SetPolling(bool on);

    TPdfJob FJob;
    int FCounter = 1;
    QLabel* FLabel1;
    QProgressBar* FBar;
    QPushButton* FBtnexit;
    QTimer* FPollTimer;
    QTimer* FProgressTimer;
};

} // namespace vorax
