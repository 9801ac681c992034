#pragma once

#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTreeWidget>

#include <map>
#include <memory>
#include <string>

#include "forms/controls/control_wrapper.h"
#include "forms/data_col.h"

namespace vorax {

class TBuildCheckTree;
class TBuildTree;
class TMemDataSet;
struct TTemplateData;
struct TTemplateDataSet;
struct TTemplateForm;

// The column band of a record frame: turns the column definitions of the frame's table into rules, ties
// each rule to the control that shows its column ("db" + column for editors, "ph" + column for the photo),
// and enforces the rules: length limits, the required colour, typed checks while editing, the save-time
// checks, the code pickers (a code tree and a check tree the editor lends), Backspace on code columns and
// the photo. The rules and checks work on the record set alone; widgets only show and trigger them.
class TDataColBand : public QObject {
    Q_OBJECT
public:
    explicit TDataColBand(QObject* parent = nullptr);
    ~TDataColBand() override;

    void SetDataSet(TMemDataSet* dataSet) { FDataSet = dataSet; }
    TMemDataSet* DataSet() const { return FDataSet; }
    // Appends one rule per column of the entry's table.
    void BindColumns(const TTemplateData& data, const std::string& tableName, const TTemplateDataSet& entry);
    // Attaches the rules to the direct children of the edit panel that BuildFormControls made.
    void AttachControls(QWidget& panel);
    // Attaches the rules as the definitions name their controls, without any widget (checks of a form
    // that was never shown).
    void AttachDefinitions(const TTemplateForm& form);
    // While false, no picker opens, no code is picked, no check changes and Backspace clears nothing.
    void SetEditable(bool editable) { FEditable = editable; }
    bool Editable() const { return FEditable; }
    // Lent by the editor; nullptr takes them back.
    void SetCodeTree(QTreeWidget* tree);
    void SetCheckTree(QTreeWidget* tree);
    void SetMemo(QPlainTextEdit* memo) { FMemo = memo; }

    std::string CheckRecord() const;
    std::string CheckAllRecords();

    TDataCols& Rules() { return FRules; }
    const std::string& TableName() const { return FTableName; }
    TDataCol* CurrentRule() const { return FCurrent; }
    TControlWrapper* BoundControl(const TDataCol& rule) const;
    TBuildTree* CodeTreeBuilder() const { return FTreeBuilder.get(); }
    TBuildCheckTree* CheckTreeBuilder() const { return FCheckBuilder.get(); }

    // What a click on a bound control does: the rule becomes current and its picker, photo editor or
    // explanation shows.
    void ShowCodeList(TDataCol& rule);
    // Double-click on the code tree: writes the selected node into the record.
    void PickCode(QTreeWidgetItem* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Attach(TDataCol& rule, TControlWrapper& control);
    void AttachEditor(TDataCol& rule, TControlWrapper& control);
    void FillCodeTree(TDataCol& rule);
    void FillCheckTree(TDataCol& rule);
    void CheckStateChanged(QTreeWidgetItem* item);
    void BackspaceClear(TDataCol& rule, TControlWrapper& control);
    void ChoosePhoto(TDataCol& rule);
    void StorePhoto(TDataCol& rule, const std::string& bytes);
    void RefreshBound(const TDataCol& rule);

    TMemDataSet* FDataSet = nullptr;
    TDataCols FRules;
    std::string FTableName;
    QPointer<QPlainTextEdit> FMemo;
    QPointer<QTreeWidget> FCodeTree;
    std::unique_ptr<TBuildTree> FTreeBuilder;
    QPointer<QTreeWidget> FCheckTree;
    std::unique_ptr<TBuildCheckTree> FCheckBuilder;
    TDataCol* FCurrent = nullptr;
    bool FEditable = false;
    bool FShowing = false;
    std::map<const TDataCol*, QPointer<TControlWrapper>> FBound;
};

} // namespace vorax
