#pragma once

#include <QDialog>

class QHBoxLayout;
class QPushButton;

namespace vorax {

class TTitleStrip;

// The common look of the system's windows: no system border, a drawn title strip that drags the
// window, a white body for the subclass's controls and a bottom bar of buttons.
class TFramelessDialog : public QDialog {
    Q_OBJECT
public:
    TFramelessDialog(const QString& title, QSize size, QWidget* parent = nullptr);

    QString Title() const;
    TTitleStrip* Strip() const { return FStrip; }
    // Where the subclass lays out its controls.
    QWidget* Body() const { return FBody; }
    // A button in the bottom bar, in order from the left; the bar shows once it has one.
    QPushButton* AddButton(const QString& text, const QString& objectName);
    // A close control in the title strip; it rejects the dialog.
    void AddStripClose(const QString& objectName);
    void SetStayOnTop(bool on);
    // Places the window in the middle of the screen it is on (or of its owner's screen).
    void CenterOnScreen();

protected:
    // Windows the user may not dismiss (progress windows) turn this off: Escape and the window
    // manager's close do nothing; their owner hides or deletes them.
    void SetUserClosable(bool on) { FUserClosable = on; }
    void reject() override;

private:
    TTitleStrip* FStrip;
    QWidget* FBody;
    QWidget* FBar;
    QHBoxLayout* FBarLayout;
    bool FUserClosable = true;
};

} // namespace vorax
