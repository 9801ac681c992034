#pragma once

#include "ui/form_wait.h"

class QProgressBar;

namespace vorax {

// The block-upload progress window; its stop control ends the upload before the next block.
class TForm_WaitUp : public TFramelessDialog {
    Q_OBJECT
public:
    explicit TForm_WaitUp(QWidget* parent = nullptr);

    // Shows block `current` of `total` one step ahead, then lets the event loop run once.
    void SetProgress(long long current, long long total);
    bool Continue() const { return FContinue; }

public slots:
    void Stop();

private:
    QProgressBar* FBar;
    TProgressScale FScale;
    bool FContinue = true;
};

} // namespace vorax
