#pragma once

#include <string>
#include <string_view>

#include "base/memdata.h"
#include "model/owning_list.h"
#include "model/template_table.h"

namespace vorax {

// Binds a table name of a data file to the record set of that table; owns nothing.
struct TTemplateDataSet {
    std::string EntryName;
    std::string TableName;
    TTemplateTable* Table = nullptr;
    TMemDataSet* RecordSet = nullptr;
};

class TTemplateDataSets : public TOwningList<TTemplateDataSet> {
public:
    TTemplateDataSet* Find(std::string_view tableName) const { return FindBy(tableName, &TTemplateDataSet::TableName); }
};

} // namespace vorax
