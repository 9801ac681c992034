/*
 * Holds a template's code tables. Each TTemplateCode owns its column definitions in an owning list
 * and has its own in-memory record set, and TTemplateCodes looks a code up by CodeName through
 * FindBy. Column Size and Precision start at zero.
 */
#pragma once

#include <string>
#include <string_view>

#include "base/memdata.h"
#include "model/owning_list.h"

namespace vorax {

struct TTemplateCodeColumn {
    std::string ColumnName;
    std::string ColumnCNName;
    std::string DataType;
    int Size = 0;
    int Precision = 0;
};
class TTemplateCodeColumns : public TOwningList<TTemplateCodeColumn> {};

struct TTemplateCode {
    std::string CodeName;
    std::string CodeCNName;
    std::string IsStandard;
    std::string StandardGUID;
    std::string StandardName;
    TTemplateCodeColumns Columns;
    TMemDataSet RecordSet;
    std::string DataSetName;
};

class TTemplateCodes : public TOwningList<TTemplateCode> {
public:
    TTemplateCode* Find(std::string_view name) const { return FindBy(name, &TTemplateCode::CodeName); }
};

} // namespace vorax
