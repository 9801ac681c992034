#pragma once

#include <QPushButton>

namespace vorax {

// Keeps a button disabled for the length of an action, also when the action stops early, and gives it
// back the state it had.
class TBusyButton {
public:
    explicit TBusyButton(QPushButton* button) : FButton(button), FWasEnabled(button->isEnabled()) {
        FButton->setEnabled(false);
    }
    ~TBusyButton() { FButton->setEnabled(FWasEnabled); }
    TBusyButton(const TBusyButton&) = delete;
    TBusyButton& operator=(const TBusyButton&) = delete;

private:
    QPushButton* FButton;
    bool FWasEnabled;
};

} // namespace vorax
