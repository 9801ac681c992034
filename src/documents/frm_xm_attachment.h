#pragma once

#include "documents/attach_page_inputs.h"

#include <QWidget>

#include <optional>
#include <string>

class QPushButton;
class QTableView;
class QTreeWidget;

namespace vorax {

class TAttachmentGridModel;
struct TAttachFile;

// The attachment page: the template's attachment types as a tree, the project's files in a grid, and
// add, delete, open, describe, move and save. The control hands the inputs over with SetInputs and
// then calls ShowAttachments every time it shows the page.
class TFrmXMAttachment : public QWidget {
    Q_OBJECT
public:
    explicit TFrmXMAttachment(QWidget* parent = nullptr);

    void SetInputs(const TAttachPageInputs& inputs) { FIn = inputs; }
    const TAttachPageInputs& Inputs() const { return FIn; }
    // The status hand-over of a submission or its withdrawal, before EnableEditButtons.
    TProjectStatus& Status() { return FIn.Status; }

    void ShowAttachments();
    void EnableEditButtons(bool enabled);
    TAttachmentGridModel& Grid() const { return *FModel; }

public slots:
    void AddAttachment();
    void DeleteAttachment();
    void OpenAttachment();
    void SaveAttachments();
    void MoveUp() { Move(-1); }
    void MoveDown() { Move(+1); }
    void ChangeDescription();

private:
    QPushButton* AddTool(const char* caption, const char* name);
    void TreeClicked();
    void FillTree();
    void Refill(const std::string& currentGuid = {});
    void Move(int delta);
    const TAttachFile* CurrentRow() const;

    TAttachPageInputs FIn;
    std::optional<std::string> FSelectedAttachId; // nothing: all types
    std::string FSelectedName;
    QTreeWidget* FTree;
    QTableView* FView;
    TAttachmentGridModel* FModel;
    QPushButton* FAdd;
    QPushButton* FDelete;
    QPushButton* FOpen;
    QPushButton* FSave;
    QPushButton* FPrior;
    QPushButton* FNext;
};

} // namespace vorax
