#pragma once

#include <QWidget>

#include <optional>

#include "forms/form_controls.h"
#include "forms/record_frame.h"

class QScrollArea;

namespace vorax {

class TDataColBand;
class TDataSetModel;
class TDataSource;
class TRecordGrid;
struct TTemplateData;

// The frame of one form: the record grid on top (Panel2), below it the edit panel with the form's controls
// (pnlEdit), centred in a white scroll area (ScrollBox1 on Panel4). The record operations it inherits
// act on the record set; the frame answers them with its data source (dsData) and column band.
class TFramBase : public QWidget, public TRecordFrame {
    Q_OBJECT
public:
    explicit TFramBase(QWidget* parent = nullptr);
    ~TFramBase() override;

    // Whether the record grid shows; the editor enables its record buttons by it.
    bool GridVisible() const;
    QWidget& EditPanel() const { return *FEditPanel; }
    TRecordGrid& Grid() const { return *FGrid; }
    TDataSource& DataSource() const { return *FDataSource; }
    TDataSetModel& GridModel() const { return *FGridModel; }
    TDataColBand& Band() const { return *FBand; }
    // The controls built on the edit panel from the form's definitions.
    const TFormControls& Controls() const { return FControls; }
    void SetControls(TFormControls controls) { FControls = std::move(controls); }

    // The vertical scroll range of the edit area for a form of this height; none for kinds that keep the
    // panel's own height.
    virtual std::optional<int> ScrollRangeFor(int formHeight) const;
    // The edit area scrolls at least through `range` pixels, and always through the whole panel.
    void SetScrollRange(int range);
    int ScrollRange() const { return FScrollRange; }

    // The frame's record set becomes the entry's; the band builds its rules. A failure leaves no rules.
    virtual void BindData(const TTemplateData& data, const TTemplateDataSet* entry);
    // The band's rules meet the controls built on the edit panel.
    virtual void BindControls();

    TUserInterface& DialogPort() const override;
    void SetAutoEdit(bool on) override;
    void SetSourceEnabled(bool on) override;
    void SetColumnsEditable(bool on) override;
    std::string CheckRecord() override;
    std::string CheckAllRecords() override;

public slots:
    virtual void BtnInsertRecordClick() {}
    virtual void BtnDeleteRecordClick() {}
    void BtnExitClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Layouts of the kinds: no grid; the grid over the whole frame.
    void HideGrid();
    void FillWithGrid();

private:
    // The edit panel's place: top 0, centred when the room beside it is more than 10 pixels.
    void LayOutEditArea();
    // Without grid column definitions the grid shows the table's visible columns.
    void AddTableColumns(const TTemplateDataSet& entry);

    QWidget* FGridPanel;
    TRecordGrid* FGrid;
    QWidget* FEditArea;
    QScrollArea* FScrollBox;
    QWidget* FScrollContent;
    QWidget* FEditPanel;
    TDataSource* FDataSource;
    TDataSetModel* FGridModel;
    TDataColBand* FBand;
    TFormControls FControls;
    int FScrollRange = 0;
};

// A form height of 0 (or none) counts as 700.
int FormHeightOrDefault(int formHeight);

} // namespace vorax
