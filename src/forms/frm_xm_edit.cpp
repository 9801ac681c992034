// Layout of the project editor and its trees.
#include "forms/frm_xm_edit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/text.h"
#include "forms/control_events.h"
#include "forms/editor_context_of.h"
#include "forms/script_constants.h"
#include "model/template_data.h"
#include "script/script_engine.h"

namespace vorax {

namespace {

// The left column has a fixed width in pixels and never takes part in resizing.
constexpr int kLeftWidth = 234;

// Each call makes a new label owned by `parent`, styled inline as a blue bar with white bold text.
QLabel* Caption(const char* text, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName("caption");
    label->setStyleSheet("background: #2c6fbd; color: white; font-weight: bold; padding: 4px 0;");
    return label;
}

// The trees are read-only and headerless; the parent owns them.
QTreeWidget* MakeTree(const char* name, QWidget* parent) {
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(name);
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setFrameShape(QFrame::NoFrame);
    return tree;
}

} // namespace

// The editor's context is set first, so that the widgets built afterwards under this editor can
// already reach it.
TFrmXmEdit::TFrmXmEdit(TScriptEngine& engine, TEditorFrameFactory frames, QWidget* parent)
    : QWidget(parent), FEngine(engine), FFrameFactory(std::move(frames)) {
    setObjectName("FrmXmEdit");
    // The frames, pickers and dialogs inside this editor reach the port its scripts reach.
    SetEditorContext(*this, engine.Context());
    // LoadEditor sets this again, because the host may replace Inputs whole between construction
    // and loading.
    Inputs.Context = engine.Context();
    // The script constants are registered once per editor, on the engine shared by every form.
    RegisterScriptConstants(engine);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(MakeLeftColumn());

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    rightLayout->addWidget(MakeToolbar());
    auto* split = new QSplitter(Qt::Vertical, right);
    split->setObjectName("TipSplitter");
    FPanelEdit = new QStackedWidget(split);
    FPanelEdit->setObjectName("PanelEdit");
    auto* tip = new QWidget(split);
    auto* tipLayout = new QVBoxLayout(tip);
    tipLayout->setContentsMargins(0, 0, 0, 0);
    tipLayout->setSpacing(0);
    tipLayout->addWidget(Caption("  特别说明", tip));
    FMemoTip = new QPlainTextEdit(tip);
    FMemoTip->setObjectName("MemoTip");
    FMemoTip->setReadOnly(true);
    tipLayout->addWidget(FMemoTip);
    split->addWidget(FPanelEdit);
    split->addWidget(tip);
    // Only the form area takes the extra height; the tip panel keeps its own share.
    split->setStretchFactor(0, 1);
    // These are the initial heights only; the user can drag the splitter.
    split->setSizes({520, 110});
    rightLayout->addWidget(split, 1);
    layout->addWidget(right, 1);
}

TFrmXmEdit::~TFrmXmEdit() {
    // The frames go before the items they point to.
    FCurrentFrame = nullptr;
    // Clearing in the body destroys the frames while every other member, the items and the scripts
    // included, is still alive.
    FFrames.clear();
}

QWidget* TFrmXmEdit::MakeLeftColumn() {
    auto* left = new QWidget(this);
    left->setObjectName("LeftColumn");
    left->setFixedWidth(kLeftWidth);
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Caption("  选择内容", left));
    auto* split = new QSplitter(Qt::Vertical, left);
    FTreeTable = MakeTree("treeTable", split);
    FCodePanel = new QWidget(split);
    auto* codes = new QVBoxLayout(FCodePanel);
    codes->setContentsMargins(0, 0, 0, 0);
    codes->setSpacing(0);
    codes->addWidget(Caption("  选择代码", FCodePanel));
    split->addWidget(FTreeTable);
    split->addWidget(FCodePanel);
    // These are the starting heights of the form tree and the code panel; the splitter lets the
    // user change them.
    split->setSizes({380, 250});
    column->addWidget(split, 1);
    return left;
}

QPushButton* TFrmXmEdit::MakeButton(const char* name, const char* caption, void (TFrmXmEdit::*handler)()) {
    auto* button = new QPushButton(QString::fromUtf8(caption), this);
    button->setObjectName(name);
    button->setMinimumWidth(72);
    // The clicked(bool) argument is dropped, because Qt allows a slot with fewer parameters than
    // the signal.
    connect(button, &QPushButton::clicked, this, handler);
    return button;
}

QWidget* TFrmXmEdit::MakeToolbar() {
    auto* bar = new QWidget(this);
    bar->setObjectName("Toolbar");
    // The buttons may narrow down to their captions, so the editor still fits a page 768 pixels wide.
    bar->setStyleSheet("QPushButton{min-width:48px;padding:1px 10px;}"
                       "QPushButton:disabled{color:#a0a0a0;background:#eeeeee;border:1px solid #d8d8d8;}");
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 4, 6, 4);
    FBtnSave = MakeButton("BtnSave", "保存", &TFrmXmEdit::BtnSaveClick);
    FBtnInsertRecord = MakeButton("BtnInsertRecord", "增加", &TFrmXmEdit::BtnInsertRecordClick);
    FBtnDeleteRecord = MakeButton("BtnDeleteRecord", "删除", &TFrmXmEdit::BtnDeleteRecordClick);
    FBtnPrior = MakeButton("btnPrior", "上移记录", &TFrmXmEdit::btnPriorClick);
    FBtnNext = MakeButton("btnNext", "下移记录", &TFrmXmEdit::btnNextClick);
    FBtnEdit = MakeButton("BtnEdit", "编辑", &TFrmXmEdit::BtnEditClick);
    FBtnLoad = MakeButton("btnload", "材料上传", &TFrmXmEdit::btnloadClick);
    FBtnPre = MakeButton("btnpre", "材料预览", &TFrmXmEdit::btnpreClick);
    FRzXMEdit = MakeButton("RzXMEdit", "项目信息", &TFrmXmEdit::RzXMEditClick);
    // The order of this list sets the order of the buttons from left to right.
    for (QPushButton* button :
         {FBtnSave, FBtnInsertRecord, FBtnDeleteRecord, FBtnPrior, FBtnNext, FBtnEdit, FBtnLoad, FBtnPre, FRzXMEdit})
        row->addWidget(button);
    // The stretch keeps the buttons packed on the left.
    row->addStretch();
    // These start hidden: LoadEditor shows RzXMEdit in local mode, and SelectForm shows the load
    // and preview buttons for forms with materials.
    for (QPushButton* hidden : {FBtnEdit, FBtnLoad, FBtnPre, FRzXMEdit})
        hidden->setVisible(false);
    return bar;
}

void TFrmXmEdit::CreateTree() {
    // CreateTree can be called more than once; once FTreeCode exists, later calls do nothing, so
    // the click is never connected twice.
    if (FTreeCode)
        return;
    // Until this runs, clicks on the form tree select nothing.
    connect(FTreeTable, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { SelectForm(node); });
    // ShowForm lends FTreeCode to frames, so before this runs they receive nullptr as the code
    // picker.
    FTreeCode = MakeTree("treeCode", FCodePanel);
    FCheckTree = MakeTree("CheckTree", FCodePanel);
    FCheckTree->setVisible(false);
    // Both pickers go under the "选择代码" caption; only one of them is visible at first.
    FCodePanel->layout()->addWidget(FTreeCode);
    FCodePanel->layout()->addWidget(FCheckTree);
}

TEditorFrame* TFrmXmEdit::FrameOf(const TFrameItem& item) const {
    // Frames are keyed by the item's address, and forms without a frame have no entry.
    auto found = FFrames.find(&item);
    return found == FFrames.end() ? nullptr : found->second.get();
}

TRecordFrame* TFrmXmEdit::RecordFrame(const TFrameItem& item) {
    TEditorFrame* frame = FrameOf(item);
    // Gives nullptr both when the item has no frame and when its frame offers no record
    // operations.
    return frame ? frame->Records() : nullptr;
}

bool TFrmXmEdit::IsFormType(const char* utf8Type) const {
    // Gives false when no form is current; the item's type is upper-cased, as the registry keys
    // are.
    return FCurrentItem && UpperAscii(FCurrentItem->FormType) == Gbk(utf8Type);
}

} // namespace vorax
