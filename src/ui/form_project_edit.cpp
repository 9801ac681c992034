/*
 * Builds the project-information dialog: five caption-and-edit rows with a star column, a note,
 * and OK and Cancel. The constructor fills the edits from the given fields, sets read-only states
 * from Locked and shows stars only on required rows the user can edit. Confirm accepts at once
 * when Locked. Otherwise it first checks the year and the award, then writes the trimmed number,
 * check code and year back into FFields. Callers read Accepted and Fields afterwards.
 */
#include "ui/form_project_edit.h"

#include "base/text.h"
#include "ui/qt_text.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorax {

TForm_ProjectEdit::TForm_ProjectEdit(const TProjectInfoFields& fields, QWidget* parent)
    : TFramelessDialog(QStringLiteral("设置项目信息："), QSize(309, 255), parent), FFields(fields) {
    setObjectName(QStringLiteral("Form_ProjectEdit"));
    AddStripClose(QStringLiteral("BtnClose"));

    auto* column = new QVBoxLayout(Body());
    column->setContentsMargins(20, 12, 16, 8);
    column->setSpacing(8);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(7);
    column->addLayout(grid);
    // Only the award and year rows are marked required, so only their star labels get a name that
    // findChild can look up later.
    QLineEdit* templateName = AddRow(grid, "项目类型", "edtTemplateName", 0, false);
    FAward = AddRow(grid, "奖          种", "edtAward", 1, true);
    FNumber = AddRow(grid, "推  荐   号", "edtAskNo", 2, false);
    FCheckCode = AddRow(grid, "检  验   码", "edtCheckCode", 3, false);
    FYear = AddRow(grid, "项目年份", "edtYear", 4, true);
    auto* note = new QLabel(QStringLiteral("注： * 表示为必填项"), Body());
    note->setObjectName(QStringLiteral("lblNote"));
    column->addWidget(note);
    column->addStretch(1);

    templateName->setText(ToQString(fields.TemplateName));
    FAward->setText(ToQString(fields.AwardCaption));
    FNumber->setText(ToQString(fields.ProjectNumber));
    FCheckCode->setText(ToQString(fields.CheckCode));
    FYear->setText(ToQString(fields.Year));
    templateName->setReadOnly(true);
    FAward->setReadOnly(true);
    // Number, check code and year follow Locked; template and award stay read-only in every case.
    for (QLineEdit* edit : {FNumber, FCheckCode, FYear})
        edit->setReadOnly(fields.Locked);
    // A star asks for input: a field the user cannot change gets none.
    bool anyMark = false;
    // The award is always read-only, so only the year can carry a star, and the note shows only
    // when it does.
    for (QLineEdit* edit : {FAward, FYear}) {
        auto* mark = Body()->findChild<QLabel*>(QStringLiteral("mark_") + edit->objectName());
        mark->setText(edit->isReadOnly() ? QString() : QStringLiteral("*"));
        anyMark = anyMark || !edit->isReadOnly();
    }
    note->setVisible(anyMark);

    QPushButton* ok = AddButton(QStringLiteral("确定"), QStringLiteral("imgOk"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TForm_ProjectEdit::Confirm);
    connect(AddButton(QStringLiteral("取消"), QStringLiteral("imgCancel")), &QPushButton::clicked, this,
            &TForm_ProjectEdit::reject);
    // When locked, focus goes to OK, so Enter accepts at once; otherwise typing starts in the
    // number field.
    if (fields.Locked)
        ok->setFocus();
    else
        FNumber->setFocus();
}

QLineEdit* TForm_ProjectEdit::AddRow(QGridLayout* grid, const char* label, const char* name, int row, bool required) {
    auto* caption = new QLabel(QString::fromUtf8(label), Body());
    auto* edit = new QLineEdit(Body());
    edit->setObjectName(QString::fromUtf8(name));
    caption->setBuddy(edit);
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    // A star label is made for every row to keep the third column's width, but only required rows
    // name it.
    auto* mark = new QLabel(Body());
    if (required)
        mark->setObjectName(QStringLiteral("mark_") + edit->objectName());
    mark->setProperty("role", QStringLiteral("required"));
    mark->setFixedWidth(10);
    grid->addWidget(mark, row, 2);
    return edit;
}

// Reports the first problem in a message box: empty after trimming, not an integer, or outside
// 1990 to 2050. For example "2049" passes, while "20a9" and "1989" fail.
bool TForm_ProjectEdit::CheckYear() {
    const std::string year = Trim(FromQString(FYear->text()));
    if (year.empty()) {
        ShowMessageBox(Gbk("项目年份不能为空！"), Gbk("提示"));
        return false;
    }
    bool isNumber = false;
    const int value = ToQString(year).toInt(&isNumber);
    if (!isNumber || value < 1990 || value > 2050) {
        ShowMessageBox(Gbk("项目年份填写不正确！"), Gbk("提示"));
        return false;
    }
    return true;
}

void TForm_ProjectEdit::Confirm() {
    // When locked, nothing could be edited, so no check runs and FFields stays as given.
    if (FFields.Locked) {
        FAccepted = "Y";
        accept();
        return;
    }
    // Both checks run before returning, so an empty award is still reported when the year has
    // already failed.
    bool passed = CheckYear();
    if (Trim(FromQString(FAward->text())).empty()) {
        ShowMessageBox(Gbk("奖种不能为空！"), Gbk("提示"));
        passed = false;
    }
    if (!passed)
        return;
    FAccepted = "Y";
    // Only the three editable fields are read from the edits; the rest of FFields stays as passed
    // to the constructor.
    FFields.ProjectNumber = Trim(FromQString(FNumber->text()));
    FFields.CheckCode = Trim(FromQString(FCheckCode->text()));
    FFields.Year = Trim(FromQString(FYear->text()));
    accept();
}

} // namespace vorax
