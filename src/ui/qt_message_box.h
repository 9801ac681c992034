#pragma once

#include "base/user_interface.h"
#include "ui/frameless_dialog.h"

#include <QMessageBox>

#include <memory>

class QLabel;

namespace vorax {

// The port's message box in the look of every other window: its own title strip with the caption,
// an icon, the text wrapped to a readable width and Chinese button labels. exec() returns the
// QMessageBox::StandardButton pressed (Cancel when closed otherwise).
class TMessageDialog : public TFramelessDialog {
    Q_OBJECT
public:
    TMessageDialog(const TMessage& message, QWidget* owner);

    QString Text() const;
    QMessageBox::Icon Icon() const { return FIcon; }
    // The button that answers `button`, or nullptr when the box has none.
    QPushButton* Button(QMessageBox::StandardButton button) const;

private:
    QLabel* FText;
    QMessageBox::Icon FIcon;
};

std::unique_ptr<TMessageDialog> BuildMessageBox(const TMessage& message, QWidget* owner);
QMessageBox::StandardButton ButtonOf(TMsgResult result);
// What exec() of such a box returned, as the port's answer.
TMsgResult ResultOf(int execResult);

} // namespace vorax
