/*
 * Describes a template's data tables. Each table owns its column definitions and an in-memory
 * record set, and owning lists find a table or a column by name. AddColumnField turns a column's
 * type text into a field of such a record set.
 */
#pragma once

#include <string>
#include <string_view>

#include "base/memdata.h"
#include "model/owning_list.h"

namespace vorax {

struct TTemplateTableColumn {
    std::string ColumnName;
    std::string ColumnCNName;
    std::string DataType;
    // A column that is never filled in keeps a size of 1000 and a precision of 3, unlike a code
    // column, whose Size and Precision start at zero.
    int Size = 1000;
    int Precision = 3;
    std::string IsKEY;
    std::string IsEdit;
    std::string IsNull;
    std::string IsVisible;
    std::string Memo;
    std::string SaveDataCheck;
    std::string ErrorHint;
    std::string IsCheck;
    std::string DataCheck;
    std::string CodeText;
    std::string CodeTable;
    std::string Hint;
    std::string CodeTable_IsMulti;
    std::string CodeTable_Code1;
    std::string CodeTable_Code2;
    std::string CodeTable_Data1;
    std::string CodeTable_Data2;
    std::string CodeTable_IsRelation;
    std::string CodeTable_RelationColumn;
    std::string CodeTable_CNAME2;
    std::string IsSort;
    std::string XK_SECNAME;
    std::string XK_SECCODE;
    std::string XK_FIRNAME;
    std::string XK_FIRCODE;
};

class TTemplateTableColumns : public TOwningList<TTemplateTableColumn> {
public:
    // Looks up by ColumnName only; ColumnCNName plays no part in the search.
    TTemplateTableColumn* Find(std::string_view name) const { return FindBy(name, &TTemplateTableColumn::ColumnName); }
};

struct TTemplateTable {
    std::string TableName;
    std::string TableCNName;
    std::string IsStandard;
    std::string StandardGUID;
    std::string StandardName;
    // Owned by the table. TTemplateDataSet entries only point to it, so the table has to outlive
    // every entry that refers to it.
    TMemDataSet RecordSet;
    std::string DataSetName;
    TTemplateTableColumns Columns;
    int TableID = 0;
    std::string IsCheck;
};

class TTemplateTables : public TOwningList<TTemplateTable> {
public:
    // Looks up by TableName; DataSetName and TableCNName play no part in the search.
    TTemplateTable* Find(std::string_view name) const { return FindBy(name, &TTemplateTable::TableName); }
};

// The record-set field a column makes: nothing for a type other than integer, float, date or text.
// A text field's size is `textSize`.
TMemField* AddColumnField(TMemDataSet& recordSet, const std::string& columnName, const std::string& dataType,
                          int textSize);

} // namespace vorax
