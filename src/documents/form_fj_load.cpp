/*
 * Builds the attachment dialog's form and hands each step to the TAttachIntake member, which holds
 * the template data, the mode and the result. One of the three Open operations fills the type box
 * without firing TypeChanged. Choosing a type then shows its explanation and clears the file name.
 * PickFile asks the intake for the allowed types and passes the chosen file on to it. Confirm lets
 * the intake check the entries and calls accept only when they pass. In description mode the type,
 * file and pick controls are disabled, so only the description can change.
 */
#include "documents/form_fj_load.h"

#include "base/text.h"
#include "base/user_interface.h"
#include "documents/intake_rules.h"
#include "forms/editor_context_of.h"
#include "model/template_data.h"
#include "ui/qt_text.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vorax {

TForm_FJLoad::TForm_FJLoad(QWidget* parent)
    : TFramelessDialog(QStringLiteral("添加附件"), QSize(440, 330), parent), FIntake(EditorContextOf(parent)) {
    setObjectName(QStringLiteral("Form_FJLoad"));
    AddStripClose(QStringLiteral("BtnClose"));
    auto* grid = new QGridLayout(Body());
    grid->setContentsMargins(18, 14, 18, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(9);

    FType = new QComboBox(Body());
    FType->setObjectName(QStringLiteral("cbbAttachType"));
    grid->addWidget(FType, 0, 1);
    AddCaption(grid, "附件类型：", 0)->setBuddy(FType);

    FMemo = new QLineEdit(Body());
    FMemo->setObjectName(QStringLiteral("edtMemo"));
    // The line edit itself cuts the description at 100 characters.
    FMemo->setMaxLength(100);
    grid->addWidget(FMemo, 1, 1);
    AddCaption(grid, "附件名称：", 1)->setBuddy(FMemo);

    auto* fileRow = new QHBoxLayout;
    FFileName = new QLineEdit(Body());
    FFileName->setObjectName(QStringLiteral("edtFileName"));
    // Read-only: the name is set only by PickFile or OpenForDescription, and is cleared by
    // TypeChanged.
    FFileName->setReadOnly(true);
    FPick = new QPushButton(QStringLiteral("选择"), Body());
    FPick->setObjectName(QStringLiteral("BtnAddFile"));
    FPick->setToolTip(QStringLiteral("添加文件"));
    fileRow->addWidget(FFileName, 1);
    fileRow->addWidget(FPick);
    grid->addLayout(fileRow, 2, 1);
    AddCaption(grid, "附件内容：", 2)->setBuddy(FFileName);

    FExplain = new QPlainTextEdit(Body());
    FExplain->setObjectName(QStringLiteral("memExplain"));
    FExplain->setReadOnly(true);
    grid->addWidget(FExplain, 3, 1);
    AddCaption(grid, "上传说明：", 3)->setAlignment(Qt::AlignRight | Qt::AlignTop);
    grid->setRowStretch(3, 1);

    FSizeLimit = new QLabel(Body());
    FSizeLimit->setObjectName(QStringLiteral("lblFileSize"));
    FMinNum = new QLabel(Body());
    FMinNum->setObjectName(QStringLiteral("lblMinNum"));
    FMaxNum = new QLabel(Body());
    FMaxNum->setObjectName(QStringLiteral("lblMaxNum"));
    // The three limit labels stay hidden, although ShowType still fills their texts.
    for (QLabel* limit : {FSizeLimit, FMinNum, FMaxNum})
        limit->hide();

    QPushButton* ok = AddButton(QStringLiteral("确定"), QStringLiteral("imgOk"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TForm_FJLoad::Confirm);
    connect(AddButton(QStringLiteral("取消"), QStringLiteral("imgCancel")), &QPushButton::clicked, this,
            &TForm_FJLoad::reject);
    connect(FPick, &QPushButton::clicked, this, &TForm_FJLoad::PickFile);
    connect(FType, &QComboBox::currentIndexChanged, this, &TForm_FJLoad::TypeChanged);
}

QLabel* TForm_FJLoad::AddCaption(QGridLayout* grid, const char* text, int row) {
    auto* caption = new QLabel(QString::fromUtf8(text), Body());
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(caption, row, 0);
    return caption;
}

void TForm_FJLoad::OpenForTypes(TTemplateData& data) {
    FIntake.OpenForTypes(data);
    // The blocker keeps clear and addItem from firing TypeChanged while the list is rebuilt. Index
    // -1 leaves no type chosen, so PickFile refuses until the user picks one.
    const QSignalBlocker quiet(FType);
    FType->clear();
    for (const auto& info : data.AttachInfos)
        FType->addItem(ToQString(info->AttachName));
    FType->setCurrentIndex(-1);
}

void TForm_FJLoad::OpenForFixedType(const std::string& label, TTemplateData& data, int sizeLimitKB) {
    FIntake.OpenForFixedType(label, data, sizeLimitKB);
    const QSignalBlocker quiet(FType);
    FType->clear();
    FType->addItem(ToQString(label));
    FType->setCurrentIndex(0);
}

void TForm_FJLoad::OpenForDescription(const std::string& typeName, const std::string& fileName,
                                      const std::string& description, bool descriptionEditable,
                                      const TTemplateData* data) {
    FIntake.OpenForDescription(typeName, fileName, description);
    {
        const QSignalBlocker quiet(FType);
        FType->clear();
        FType->addItem(ToQString(typeName));
        FType->setCurrentIndex(0);
    }
    FFileName->setText(ToQString(fileName));
    FMemo->setText(ToQString(description));
    FMemo->setEnabled(descriptionEditable);
    for (QWidget* fixed : std::initializer_list<QWidget*>{FPick, FType, FFileName})
        fixed->setEnabled(false);
    // With no data, or a name that has no type entry, the explanation stays empty and the limit
    // texts keep their values.
    if (const TAttachInfo* info = data ? data->AttachInfos.Find(Trim(typeName)) : nullptr)
        ShowType(*info);
}

void TForm_FJLoad::ShowType(const TAttachInfo& info) {
    FExplain->setPlainText(ToQString(info.Memo) + QStringLiteral("\n"));
    FSizeLimit->setText(QStringLiteral("文件大小限制：%1KB").arg(info.FileSize));
    FMinNum->setText(QStringLiteral("最小上传数量：%1个").arg(info.MinNum));
    FMaxNum->setText(QStringLiteral("最大上传数量：%1个").arg(info.MaxNum));
}

std::string TForm_FJLoad::TypeName() const {
    return FromQString(FType->currentText());
}

void TForm_FJLoad::TypeChanged() {
    FExplain->clear();
    const std::string name = Trim(TypeName());
    const TAttachInfo* info = FIntake.Data() ? FIntake.Data()->AttachInfos.Find(name) : nullptr;
    // With no data, or an unknown name, the explanation is only cleared and the file name is kept.
    if (name.empty() || !info)
        return;
    ShowType(*info);
    // Clearing the file name here means a file picked under the previous type is not confirmed
    // under this one.
    FFileName->clear();
}

void TForm_FJLoad::PickFile() {
    if (Trim(TypeName()).empty()) {
        ShowMessageBox(EditorContextOf(this).Ui(), Gbk("请先选择附件类型"), Gbk("提示"));
        return;
    }
    const std::optional<std::string> allowed = FIntake.AllowedTypes(TypeName());
    // When the intake gives no allowed-type text, nothing opens; otherwise that text becomes the
    // dialog's filter through PortFilter.
    if (!allowed)
        return;
    const std::optional<std::filesystem::path> file =
        EditorContextOf(this).Ui().ChooseOpenFile({Gbk("添加文件"), PortFilter(*allowed), {}, {}});
    if (!file)
        return;
    FIntake.TakePickedFile(*file, TypeName());
    // The field shows the file name the intake recorded in its result, read back after
    // TakePickedFile.
    FFileName->setText(ToQString(FIntake.Result().FileName));
}

void TForm_FJLoad::Confirm() {
    const std::string description = FromQString(FMemo->text());
    // Description mode checks only the description; the other modes also hand over the file name
    // and the type.
    const bool passed = FIntake.Mode() == TIntakeMode::Description
                            ? FIntake.ConfirmDescription(description)
                            : FIntake.Confirm(FromQString(FFileName->text()), TypeName(), description);
    if (passed)
        accept();
}

} // namespace vorax
