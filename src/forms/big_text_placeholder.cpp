/*
 * Builds a white page for a big-text form: the form's trimmed caption as a bold title and a
 * wrapped notice naming the form's bookmark. Only this widget is exposed; the header leaves
 * records, edit panel and grid empty.
 */
#include "forms/big_text_placeholder.h"

#include <QLabel>
#include <QVBoxLayout>

#include "base/text.h"
#include "model/template_form.h"

namespace vorax {

TBigTextPlaceholder::TBigTextPlaceholder(const TTemplateForm& form, QWidget* parent) : FWidget(new QWidget(parent)) {
    // Form fields go through Utf8 because QString::fromStdString reads UTF-8.
    FWidget->setObjectName(QString::fromStdString(Utf8(form.FormName)));
    FWidget->setStyleSheet("background: white;");
    // The layout and labels are children of FWidget, so Qt deletes them with it; FWidget itself
    // belongs to `parent`, and the defaulted destructor does not delete it.
    auto* layout = new QVBoxLayout(FWidget);
    auto* title = new QLabel(QString::fromStdString(Utf8(Trim(form.Caption))), FWidget);
    title->setStyleSheet("font-size: 16px; font-weight: bold;");
    auto* text = new QLabel(
        QString::fromStdString("本部分以 PDF 文档提交（文档模板：" + Utf8(form.BookMark) +
                               "）。\n文档模板的下载和 PDF 文档的上传尚未接入本编辑器，将在后续版本中提供。"),
        FWidget);
    text->setWordWrap(true);
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addStretch();
}

TBigTextPlaceholder::~TBigTextPlaceholder() = default;

} // namespace vorax
