#pragma once

#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "forms/editor_frame.h"
#include "forms/project_check.h"
#include "forms/record_materials.h"
#include "forms/xm_edit_inputs.h"
#include "model/frame_item.h"
#include "scripthost/editor_scripts.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace vorax {

class TControlEvents;
class TMemDataSet;
class TTemplateAWards;

// The project editor: the tree of the template's forms and the code pickers on the left, the toolbar, the
// frame of the selected form and the tip panel on the right. It builds a frame per form, sets what may be
// edited from the project's status, drives the record operations, assembles the shown form's scripts,
// saves and uploads, and handles the material files of forms that have them.
class TFrmXmEdit : public QWidget, public TProjectCheckHost {
    Q_OBJECT
public:
    // Chooses a record's material file; nothing when the user cancels.
    using TMaterialIntake = std::function<std::optional<TMaterialFile>(const TFrameItem& item, TTemplateData& data,
                                                                       const std::string& sbnotuploadsize)>;

    TFrmXmEdit(TScriptEngine& engine, TEditorFrameFactory frames, QWidget* parent = nullptr);
    ~TFrmXmEdit() override;

    TXmEditInputs Inputs;
    void SetMaterialIntake(TMaterialIntake intake) { FIntake = std::move(intake); }

    void CreateTree();
    void LoadEditor(TTemplateData* data, const std::string& formName, TTemplateAWards* awards);
    void ShowForm(const std::string& formName);
    void BuildFormTree();
    void RebuildFormTree(bool force);
    void SetFormStatues();
    void UnableStatues(bool editable);
    void SetIsEdit();
    void LoadafterEvent();
    std::string checkXmData();
    void SaveAndUpload();
    // Selecting a node as a click does.
    void SelectForm(QTreeWidgetItem* node);

    void BtnEditClick();
    void BtnSaveClick();
    void BtnInsertRecordClick();
    void BtnDeleteRecordClick();
    void btnPriorClick();
    void btnNextClick();
    void btnloadClick();
    void btnpreClick();
    void RzXMEditClick();

    std::string& Hint() { return FScripts->Hint(); }
    TEditorScripts& Scripts() { return *FScripts; }
    const TFrameItems& Items() const { return FItems; }
    TFrameItem* CurrentItem() const { return FCurrentItem; }
    TEditorFrame* CurrentFrame() const { return FCurrentFrame; }
    TEditorFrame* FrameOf(const TFrameItem& item) const;
    QTreeWidget* FormTree() const { return FTreeTable; }

    TRecordFrame* RecordFrame(const TFrameItem& item) override;
    void FireCheckBefore() override { FScripts->Fire("OnCheckBefore"); }
    void FireCheckAfter() override { FScripts->Fire("OnCheckAfter"); }
    std::string Hint() const override { return FScripts->Editor().Hint; }
    TUserInterface& CheckPort() override { return Inputs.Context.Ui(); }

private:
    QWidget* MakeLeftColumn();
    QWidget* MakeToolbar();
    QPushButton* MakeButton(const char* name, const char* caption, void (TFrmXmEdit::*handler)());
    void AddFormNodes(bool always);
    void AssembleScripts(const std::string& formName);
    void SetupPublications();
    void UpdateRecordButtons();
    void SetRecordButtons(bool enabled);
    bool IsFormType(const char* utf8Type) const;
    bool HasMaterials() const;
    bool MovePublication(bool up);
    void FocusFrame();

    TScriptEngine& FEngine;
    TEditorFrameFactory FFrameFactory;
    TMaterialIntake FIntake;
    std::unique_ptr<TEditorScripts> FScripts;
    // Declared after the scripts it runs, so it goes first.
    std::unique_ptr<TControlEvents> FControlEvents;
    TTemplateData* FData = nullptr;
    TTemplateAWards* FAwards = nullptr;
    TFrameItems FItems;
    std::map<const TFrameItem*, std::unique_ptr<TEditorFrame>> FFrames;
    TFrameItem* FCurrentItem = nullptr;
    TEditorFrame* FCurrentFrame = nullptr;
    TTemplateDataSet* FCurrentEntry = nullptr;
    TMemDataSet* FCurrentDataSet = nullptr;
    bool FAddAllowed = true;

    QTreeWidget* FTreeTable = nullptr;
    QTreeWidget* FTreeCode = nullptr;
    QTreeWidget* FCheckTree = nullptr;
    QWidget* FCodePanel = nullptr;
    QStackedWidget* FPanelEdit = nullptr;
    QPlainTextEdit* FMemoTip = nullptr;
    QPushButton* FBtnSave = nullptr;
    QPushButton* FBtnInsertRecord = nullptr;
    QPushButton* FBtnDeleteRecord = nullptr;
    QPushButton* FBtnPrior = nullptr;
    QPushButton* FBtnNext = nullptr;
    QPushButton* FBtnEdit = nullptr;
    QPushButton* FBtnLoad = nullptr;
    QPushButton* FBtnPre = nullptr;
    QPushButton* FRzXMEdit = nullptr;
};

} // namespace vorax
