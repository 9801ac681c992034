#include "forms/form_frame.h"

#include <QHeaderView>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

#include "base/text.h"
#include "forms/build_form_controls.h"
#include "model/frame_item.h"
#include "model/template_data.h"

namespace vorax {

namespace {

bool ShowsGrid(const std::string& formType) {
    return IsManyRowFormType(formType) || formType == Gbk("多行列表");
}

} // namespace

TFormFrame::TFormFrame(TTemplateData& data, TTemplateForm& form, TTemplateDataSet* entry, TFrameItem& item,
                       QWidget* parent)
    : FWidget(new QWidget(parent)), FPanel(new QWidget), FModel(FSource) {
    FWidget->setObjectName(QString::fromStdString(Utf8(form.FormName)));
    SetFrameItem(&item);
    BindRecords(entry);
    FSource.SetDataSet(DataSet());
    auto* layout = new QVBoxLayout(FWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    const std::string type = UpperAscii(form.FormType);
    if (ShowsGrid(type)) {
        FGrid = new QTableView(FWidget);
        FGrid->setObjectName("cxGrid1");
        FGrid->setModel(&FModel);
        FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
        FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        FGrid->verticalHeader()->hide();
        FGrid->setAlternatingRowColors(true);
        FGrid->setStyleSheet("QTableView{alternate-background-color:rgb(209,224,247);selection-background-color:"
                             "rgb(64,143,221);} QHeaderView::section{background:rgb(2,78,216);color:white;}");
        layout->addWidget(FGrid, type == Gbk("多行列表") ? 1 : 0);
        if (type != Gbk("多行列表"))
            FGrid->setFixedHeight(169);
        QObject::connect(FGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, FWidget,
                         [this](const QModelIndex& index) {
                             if (DataSet() && index.isValid() && index.row() + 1 != DataSet()->RecNo())
                                 DataSet()->SetRecNo(index.row() + 1);
                         });
    }
    FPanel->setObjectName("pnlEdit");
    FPanel->setStyleSheet("QWidget#pnlEdit{background:#ffffff;}");
    BuildFormControls(form, {FPanel, &FModel}, &FSource, form.FormType);
    FitPanelToControls(*FPanel, form.FormWidth > 0 ? form.FormWidth : 760);
    if (entry && FormTypeShowsData(form.FormType)) {
        FBand.SetDataSet(entry->RecordSet);
        FBand.BindColumns(data, entry->TableName, *entry);
        FBand.AttachControls(*FPanel);
    }
    if (FGrid && FModel.ColumnCount() == 0 && entry && entry->Table)
        for (const auto& column : entry->Table->Columns)
            FModel.AddColumn({QString(), column->ColumnName, QString::fromStdString(Utf8(column->ColumnCNName)), 96});
    if (type != Gbk("多行列表")) {
        auto* scroll = new QScrollArea(FWidget);
        scroll->setObjectName("ScrollBox1");
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        scroll->setStyleSheet("QScrollArea{background:#ffffff;}");
        scroll->setWidget(FPanel);
        layout->addWidget(scroll, 1);
    }
    if (type == Gbk("论著多行"))
        FPaper = std::make_unique<TPaperList>(*this);
}

TFormFrame::~TFormFrame() = default;

bool TFormFrame::GridVisible() const {
    return FGrid && !FGrid->isHidden();
}

void TFormFrame::HideGrid() {
    if (FGrid)
        FGrid->hide();
}

void TFormFrame::LendPickers(QTreeWidget* codeTree, QTreeWidget* checkTree, QPlainTextEdit* memo) {
    FBand.SetCodeTree(codeTree);
    FBand.SetCheckTree(checkTree);
    FBand.SetMemo(memo);
}

bool TFormFrame::AppendRecord(const std::string& sortColumn) {
    return FPaper ? FPaper->Append(sortColumn) : TRecordFrame::AppendRecord(sortColumn);
}

int TFormFrame::ConfirmDelete() {
    return FPaper ? FPaper->ConfirmDelete() : TRecordFrame::ConfirmDelete();
}

TSavedPosition TFormFrame::SavePosition(TSavedPosition value) {
    return IsManyRowFormType(UpperAscii(FrameItem()->FormType)) ? CurrentBookmark() : value;
}

void TFormFrame::RestorePosition(TSavedPosition position) {
    GotoPosition(position);
}

std::unique_ptr<TEditorFrame> MakeFormFrame(TTemplateData& data, TTemplateForm& form, TTemplateDataSet* entry,
                                            TFrameItem& item, QWidget* parent) {
    return std::make_unique<TFormFrame>(data, form, entry, item, parent);
}

} // namespace vorax
