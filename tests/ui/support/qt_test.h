#pragma once

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace vorax::test {

// The child of `root` with this objectName and type; a missing child fails the test and gives nullptr.
template <typename T> T* Child(const QWidget& root, const QString& name) {
    T* child = root.findChild<T*>(name);
    if (!child)
        ADD_FAILURE() << "no child named " << name.toStdString() << " in " << root.objectName().toStdString();
    return child;
}

// The visible top-level window with this objectName, or nullptr.
QWidget* VisibleWindow(const QString& name);

// Clicks the named button (any QAbstractButton) below `root`.
void Click(const QWidget& root, const QString& name);
// Replaces the text of the named line edit below `root`, as typing would.
void Type(const QWidget& root, const QString& name, const QString& text);
// Types into an editor as a user does (select all, delete, the keys of `text`), then leaves it with Tab.
void TypeAndLeave(QWidget* editor, const QString& text);
// Sends one key press and release to the focus widget of `window` (or the window itself).
void PressKey(QWidget& window, Qt::Key key);

// Runs the dialog's modal loop and calls `whileOpen` inside it; a dialog still open afterwards fails
// the test and is closed, so a test never hangs on a modal window. Returns what exec() returned.
int ExecWhile(QDialog& dialog, const std::function<void(QDialog&)>& whileOpen);

// "text" as UTF-8 from a QString, for readable assertion messages.
inline std::string U8(const QString& text) {
    return text.toStdString();
}

} // namespace vorax::test
