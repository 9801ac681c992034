/*
 * Lays out a frame as a fixed-height grid panel above an edit area, whose scroll box holds a white
 * panel of controls centred when there is room. One data source feeds both the grid model and the
 * column band. BindData attaches the record set to the source and the band, and fills grid columns
 * from the table when none were added. Resizes of the viewport or the panel re-run LayOutEditArea
 * through the event filter, and the record checks are forwarded to the band.
 */
#include "forms/fram_base.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "forms/data_col_band.h"
#include "forms/data_set_model.h"
#include "forms/data_source.h"
#include "forms/editor_context_of.h"
#include "forms/record_grid.h"
#include "model/template_dataset.h"
#include "ui/qt_text.h"

namespace vorax {

namespace {

// This is the grid panel's pixel height unless HideGrid or FillWithGrid change it.
constexpr int kGridPanelHeight = 169;
// A centring offset of 10 pixels or less is dropped, and the panel sits at the left edge.
constexpr int kCentreSlack = 10;

QWidget* WhitePanel(const QString& name, QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    return panel;
}

int GridColumnWidth(const TMemField& field) {
    // Non-text fields get 90 pixels; text fields get 180 when larger than 60, otherwise 110.
    if (field.DataType() != TFieldType::Text)
        return 90;
    return field.Size() > 60 ? 180 : 110;
}

} // namespace

int FormHeightOrDefault(int formHeight) {
    // A zero or negative form height falls back to 700.
    return formHeight > 0 ? formHeight : 700;
}

TFramBase::TFramBase(QWidget* parent)
    : QWidget(parent), FGridPanel(new QWidget(this)), FGrid(new TRecordGrid(FGridPanel)), FEditArea(new QWidget(this)),
      FScrollBox(new QScrollArea(FEditArea)), FScrollContent(WhitePanel(QStringLiteral("ScrollContent"), nullptr)),
      FEditPanel(WhitePanel(QStringLiteral("pnlEdit"), FScrollContent)), FDataSource(new TDataSource(this)),
      FGridModel(new TDataSetModel(*FDataSource, this)), FBand(new TDataColBand(this)) {
    FGridPanel->setObjectName(QStringLiteral("Panel2"));
    FEditArea->setObjectName(QStringLiteral("Panel4"));
    FScrollBox->setObjectName(QStringLiteral("ScrollBox1"));
    FDataSource->setObjectName(QStringLiteral("dsData"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FGridPanel);
    layout->addWidget(FEditArea, 1);
    FGridPanel->setFixedHeight(kGridPanelHeight);
    auto* gridLayout = new QVBoxLayout(FGridPanel);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(FGrid);
    auto* editLayout = new QVBoxLayout(FEditArea);
    editLayout->setContentsMargins(0, 0, 0, 0);
    editLayout->addWidget(FScrollBox);
    FScrollBox->setFrameShape(QFrame::NoFrame);
    // The scroll content is not stretched to the viewport; LayOutEditArea sets its size.
    FScrollBox->setWidgetResizable(false);
    FScrollBox->setWidget(FScrollContent);
    // Under a style sheet palettes do not paint: the whole edit area is white, below a short panel too.
    FScrollBox->setStyleSheet(QStringLiteral("QScrollArea#ScrollBox1, QWidget#qt_scrollarea_viewport, "
                                             "QWidget#ScrollContent, QWidget#pnlEdit { background: #ffffff; }"));
    // Smooth: the wheel and the arrows scroll by a few lines of pixels, not by a page of the panel.
    FScrollBox->verticalScrollBar()->setSingleStep(20);
    // Both filters lead to eventFilter, which re-lays out the edit area when either widget is
    // resized.
    FScrollBox->viewport()->installEventFilter(this);
    FEditPanel->installEventFilter(this);
    FGrid->ShowRecords(*FGridModel);
    LayOutEditArea();
}

TFramBase::~TFramBase() = default;

bool TFramBase::GridVisible() const {
    return !FGridPanel->isHidden();
}

// By default there is no frame-specific scroll range, so the optional is empty.
std::optional<int> TFramBase::ScrollRangeFor(int) const {
    return std::nullopt;
}

void TFramBase::SetScrollRange(int range) {
    // A negative range clamps to 0; the content height is then the larger of this range and the
    // panel height.
    FScrollRange = std::max(range, 0);
    LayOutEditArea();
}

void TFramBase::HideGrid() {
    // The panel gets a fixed height of 0 as well as being hidden, so the edit area takes the space
    // and GridVisible reports false.
    FGridPanel->setFixedHeight(0);
    FGridPanel->hide();
}

void TFramBase::FillWithGrid() {
    FGridPanel->setMinimumHeight(0);
    FGridPanel->setMaximumHeight(QWIDGETSIZE_MAX);
    // The static_cast relies on the QVBoxLayout installed in the constructor.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->setStretchFactor(FGridPanel, 1);
    FEditArea->hide();
}

bool TFramBase::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && (watched == FScrollBox->viewport() || watched == FEditPanel))
        LayOutEditArea();
    // The event is not consumed and still reaches the watched object.
    return QWidget::eventFilter(watched, event);
}

void TFramBase::LayOutEditArea() {
    const int room = FScrollBox->viewport()->width();
    // With a viewport of 800 and a panel of 600, the slack is 100 and the panel moves to 100; with
    // a viewport of 615, the slack is 7, so it stays at 0. The content grows to fit a panel wider
    // than the viewport, so that panel can scroll.
    const int slack = (room - FEditPanel->width()) / 2;
    const int left = slack > kCentreSlack ? slack : 0;
    FEditPanel->move(left, 0);
    FScrollContent->resize(std::max(room, left + FEditPanel->width()), std::max(FScrollRange, FEditPanel->height()));
}

void TFramBase::BindData(const TTemplateData& data, const TTemplateDataSet* entry) {
    BindRecords(entry);
    // Both the data source and the band get the DataSet() that BindRecords has just set.
    FDataSource->SetDataSet(DataSet());
    FBand->SetDataSet(DataSet());
    if (!entry)
        return;
    // A failure to bind the column rules is swallowed, and the grid and controls go on without
    // them.
    try {
        FBand->BindColumns(data, entry->TableName, *entry);
    } catch (const std::exception&) {
        // The frame works on without rules.
    }
    // Table columns are added only to a visible grid that has none yet, so columns set up earlier
    // are kept and a repeated bind does not duplicate them.
    if (GridVisible() && FGridModel->ColumnCount() == 0)
        AddTableColumns(*entry);
    FGrid->ApplyColumnWidths();
}

void TFramBase::AddTableColumns(const TTemplateDataSet& entry) {
    if (!entry.Table || !DataSet())
        return;
    for (const auto& column : entry.Table->Columns) {
        const TMemField* field = DataSet()->FindField(column->ColumnName);
        const bool photo = FEditPanel->findChild<QWidget*>(ToQString("ph" + column->ColumnName),
                                                           Qt::FindDirectChildrenOnly) != nullptr;
        // A column is skipped when the record set has no such field, when the edit panel has a
        // direct child named "ph" plus the column name, or when IsVisible is "N".
        if (!field || photo || column->IsVisible == "N")
            continue;
        TGridColumn grid;
        grid.Name = ToQString("col" + column->ColumnName);
        grid.FieldName = column->ColumnName;
        // The caption falls back to the column name when ColumnCNName is empty.
        grid.Caption = ToQString(column->ColumnCNName.empty() ? column->ColumnName : column->ColumnCNName);
        grid.Width = GridColumnWidth(*field);
        FGridModel->AddColumn(std::move(grid));
    }
}

void TFramBase::BindControls() {
    FBand->AttachControls(*FEditPanel);
}

TUserInterface& TFramBase::DialogPort() const {
    // Dialogs go to the context bound nearest above this frame in its object tree.
    return EditorContextOf(this).Ui();
}

void TFramBase::SetAutoEdit(bool on) {
    FDataSource->SetAutoEdit(on);
}

void TFramBase::SetSourceEnabled(bool on) {
    FDataSource->SetEnabled(on);
}

void TFramBase::SetColumnsEditable(bool on) {
    FBand->SetEditable(on);
}

std::string TFramBase::CheckRecord() {
    return FBand->CheckRecord();
}

std::string TFramBase::CheckAllRecords() {
    return FBand->CheckAllRecords();
}

void TFramBase::BtnExitClick() {
    // This closes the whole top-level window holding the frame, not only the frame.
    window()->close();
}

} // namespace vorax
