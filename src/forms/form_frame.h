#pragma once

#include <memory>

#include "forms/data_col_band.h"
#include "forms/data_set_model.h"
#include "forms/data_source.h"
#include "forms/editor_frame.h"
#include "forms/paper_list.h"
#include "forms/record_frame.h"

class QScrollArea;
class QTableView;

namespace vorax {

// A form's frame as the editor shows it: the record grid on top (for the kinds that show one), the edit
// panel with the form's controls below, bound to the form's record set through a data source, with the
// column rules attached.
class TFormFrame : public TRecordFrame, public TEditorFrame {
public:
    TFormFrame(TTemplateData& data, TTemplateForm& form, TTemplateDataSet* entry, TFrameItem& item, QWidget* parent);
    ~TFormFrame() override;

    QWidget* Widget() override { return FWidget; }
    TRecordFrame* Records() override { return this; }
    QWidget* EditPanel() override { return FPanel; }
    bool GridVisible() const override;
    void HideGrid() override;
    void LendPickers(QTreeWidget* codeTree, QTreeWidget* checkTree, QPlainTextEdit* memo) override;
    TPaperList* Paper() override { return FPaper.get(); }
    void SetSourceEnabled(bool on) override { FSource.SetEnabled(on); }

    void SetAutoEdit(bool on) override { FSource.SetAutoEdit(on); }
    void SetColumnsEditable(bool on) override { FBand.SetEditable(on); }
    std::string CheckRecord() override { return FBand.CheckRecord(); }
    std::string CheckAllRecords() override { return FBand.CheckAllRecords(); }
    bool AppendRecord(const std::string& sortColumn) override;
    int ConfirmDelete() override;
    TSavedPosition SavePosition(TSavedPosition value) override;
    void RestorePosition(TSavedPosition position) override;

private:
    QWidget* FWidget;
    QWidget* FPanel;
    QTableView* FGrid = nullptr;
    TDataSource FSource;
    TDataSetModel FModel;
    TDataColBand FBand;
    std::unique_ptr<TPaperList> FPaper;
};

// The frame factory the editor uses.
std::unique_ptr<TEditorFrame> MakeFormFrame(TTemplateData& data, TTemplateForm& form, TTemplateDataSet* entry,
                                            TFrameItem& item, QWidget* parent);

} // namespace vorax
