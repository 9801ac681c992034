#pragma once

#include <QPointer>
#include <QWidget>

#include "control/vorax_automation.h"

#include <string>

namespace vorax {

class TVORAX;

// vorax-editor's window: one editor control filling it. The title names the project, the size is
// remembered between runs, and closing the window runs the control's destruction steps.
class TEditorWindow : public QWidget {
    Q_OBJECT
public:
    TEditorWindow();
    ~TEditorWindow() override;

    TVORAXAutomation& Automation() const { return *FAutomation; }
    // Null once the control was closed.
    TVORAX* Control() const;
    void UpdateTitle();
    // Runs the destruction steps now; the place of edits kept because saving failed, or empty.
    std::string CloseControl();
    const std::string& KeptNotice() const { return FKept; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<TVORAXAutomation> FAutomation;
    std::string FKept;
};

} // namespace vorax
