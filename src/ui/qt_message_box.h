#pragma once

#include "base/user_interface.h"

#include <QMessageBox>

#include <memory>

namespace vorax {

// The port's message box as a Qt window: caption, text, Chinese button labels, icon, owner, top-most.
std::unique_ptr<QMessageBox> BuildMessageBox(const TMessage& message, QWidget* owner);
QMessageBox::StandardButton ButtonOf(TMsgResult result);
// What exec() of such a box returned, as the port's answer.
TMsgResult ResultOf(int execResult);

} // namespace vorax
