#pragma once

#include <string>
#include <string_view>

#include "model/owning_list.h"

namespace vorax {

struct TTemplateCode;
struct TTemplateTableColumn;

// The live rule of one column of a frame's table. Which control shows the column is kept as its name
// and class (the band keeps the widget itself), so the rules and checks work without any widget.
struct TDataCol {
    // Copies the definition; `code` is the code table named by CodeTable (nullptr when none or unknown).
    TDataCol(const TTemplateTableColumn& column, std::string tableName, TTemplateCode* code);

    bool Attached() const { return !BoundName.empty(); }
    bool HasCodeTable() const { return !CodeTable_Data1.empty(); }

    std::string BoundClassName;
    std::string BoundName;
    std::string TableName;
    std::string ColumnName; // lower-cased: the rule's key
    std::string ColumnCNName;
    std::string DataType;
    std::string Size;
    std::string Precision;
    bool IsSort = false;
    std::string CodeTable;
    std::string CodeTable_Code1;
    std::string CodeTable_Code2;
    std::string CodeTable_Data1;
    std::string CodeTable_CNAME2;
    std::string CodeTable_Data2;
    bool Required = false;
    bool ReadOnly = false;
    std::string Memo;
    std::string SaveDataCheck;
    std::string ErrorHint;
    bool IsEmail = false;
    bool IsIdNumber = false;
    bool IsTelephone = false;
    bool IsDate = false;
    std::string CodeTable_RelationColumn;
    bool IsRelation = false;
    bool IsMulti = false;
    std::string XK_FIRCODE;
    std::string XK_FIRNAME;
    std::string XK_SECCODE;
    std::string XK_SECNAME;
    TTemplateCode* Code = nullptr;
};

class TDataCols : public TOwningList<TDataCol> {
public:
    // Case-insensitive, first match.
    TDataCol* FindByColumn(std::string_view columnName) const { return FindBy(columnName, &TDataCol::ColumnName); }
    // The first rule attached to the control of this name.
    TDataCol* FindByControl(std::string_view controlName) const;
};

} // namespace vorax
