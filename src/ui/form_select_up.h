#pragma once

#include "ui/frameless_dialog.h"

namespace vorax {

// Asks how to go on with a file whose upload stopped part-way. The dialog's result is the choice:
// 1 resume, 2 cancel the upload, 0 leave (also when the window is closed any other way).
class TForm_SelectUp : public TFramelessDialog {
    Q_OBJECT
public:
    enum { kExit = 0, kResume = 1, kCancel = 2 };

    explicit TForm_SelectUp(QWidget* parent = nullptr);
};

} // namespace vorax
