/*
 * Helpers that find widgets by objectName and drive them with clicks and key events, as a user
 * would. Child reports a missing widget as a test failure and returns nullptr, so each helper does
 * nothing further on a wrong name. ExecWhile runs code inside a dialog's modal loop and closes the
 * dialog if that code leaves it open.
 */
#include "ui/support/qt_test.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace vorax::test {

// Hidden windows are skipped, so a window that has been closed reads as nullptr. The first visible
// match wins.
QWidget* VisibleWindow(const QString& name) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->objectName() == name)
            return window;
    return nullptr;
}

void Click(const QWidget& root, const QString& name) {
    if (auto* button = Child<QAbstractButton>(root, name))
        button->click();
}

// The typed characters replace the selected old text. For empty text, Backspace deletes the
// selection instead.
void Type(const QWidget& root, const QString& name, const QString& text) {
    if (auto* edit = Child<QLineEdit>(root, name)) {
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        // QTest::keyClicks knows ASCII only; Chinese input arrives as key events carrying text.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void TypeAndLeave(QWidget* editor, const QString& text) {
    editor->setFocus();
    // Ctrl+A then Delete clears the editor through its own key handling before the new keys
    // arrive.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
    // Tab moves the focus away, so the editor's leave handling runs. processEvents then delivers
    // any events it queued.
    QTest::keyClick(editor, Qt::Key_Tab);
    QApplication::processEvents();
}

void PressKey(QWidget& window, Qt::Key key) {
    QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
    QTest::keyClick(target, key);
}

int ExecWhile(QDialog& dialog, const std::function<void(QDialog&)>& whileOpen) {
    // A zero-delay timer fires only once exec() below has started its event loop. Because the
    // dialog is the context object, the timer is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, &dialog, [&dialog, &whileOpen] {
        whileOpen(dialog);
        if (dialog.isVisible()) {
            ADD_FAILURE() << "dialog " << dialog.objectName().toStdString() << " still open";
            // Ends exec() with -1 instead of leaving the test waiting on a modal window.
            dialog.done(-1);
        }
    });
    return dialog.exec();
}

} // namespace vorax::test
