#pragma once

#include "ui/frameless_dialog.h"

class QLabel;
class QProgressBar;

namespace vorax {

// Scales byte counts onto a progress bar, whose range is a 32-bit int.
class TProgressScale {
public:
    void SetTotal(long long total);
    int Maximum() const { return Scaled(FTotal); }
    int Scaled(long long value) const;

private:
    long long FTotal = 0;
    long long FDivisor = 1;
};

// The modeless wait window: a red message and a progress bar that shows once a transfer starts.
class TForm_Wait : public TFramelessDialog {
    Q_OBJECT
public:
    explicit TForm_Wait(QWidget* parent = nullptr);

    void SetMessage(const QString& text);
    QString Message() const;
    // Paints now: the caller works on the user-interface thread and the loop is not running.
    void RepaintNow();
    void ProgressBegin(long long total);
    // Moves the bar and lets the event loop run once.
    void Progress(long long current);

private:
    QLabel* FMessage;
    QProgressBar* FBar;
    TProgressScale FScale;
};

} // namespace vorax
