/*
 * Builds a column rule from a column definition. Y/N strings become bools, the size and precision
 * become strings, and the column name is lower-cased. The email, ID number, telephone and date
 * checks are set from SaveDataCheck. The list type looks up the first rule that has been tied to a
 * named control.
 */
#include "forms/data_col.h"

#include "base/text.h"
#include "model/template_table.h"

namespace vorax {

TDataCol::TDataCol(const TTemplateTableColumn& column, std::string tableName, TTemplateCode* code)
    : TableName(std::move(tableName)), ColumnName(LowerAscii(column.ColumnName)), ColumnCNName(column.ColumnCNName),
      DataType(column.DataType), Size(std::to_string(column.Size)), Precision(std::to_string(column.Precision)),
      IsSort(column.IsSort == "Y"), CodeTable(column.CodeTable), CodeTable_Code1(column.CodeTable_Code1),
      CodeTable_Code2(column.CodeTable_Code2), CodeTable_Data1(column.CodeTable_Data1),
      CodeTable_CNAME2(column.CodeTable_CNAME2), CodeTable_Data2(column.CodeTable_Data2),
      Required(column.IsNull == "Y"), ReadOnly(column.IsEdit == "N"), Memo(column.Memo),
      SaveDataCheck(column.SaveDataCheck), ErrorHint(column.ErrorHint),
      IsEmail(column.SaveDataCheck == Gbk("邮件类型")), IsIdNumber(column.SaveDataCheck == Gbk("身份证类型")),
      IsTelephone(column.SaveDataCheck == Gbk("电话类型")), IsDate(column.SaveDataCheck == Gbk("日期类型")),
      CodeTable_RelationColumn(column.CodeTable_RelationColumn), IsRelation(column.CodeTable_IsRelation == "Y"),
      IsMulti(column.CodeTable_IsMulti == "Y"), XK_FIRCODE(column.XK_FIRCODE), XK_FIRNAME(column.XK_FIRNAME),
      XK_SECCODE(column.XK_SECCODE), XK_SECNAME(column.XK_SECNAME), Code(code) {}

// Rules with no bound name are skipped, so an empty control name never matches. The name
// comparison ignores case.
TDataCol* TDataCols::FindByControl(std::string_view controlName) const {
    for (const auto& rule : *this)
        if (!rule->BoundName.empty() && SameText(rule->BoundName, controlName))
            return rule.get();
    return nullptr;
}

} // namespace vorax
