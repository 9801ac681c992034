#pragma once

#include <string_view>

#include "model/template_dataset.h"
#include "model/template_table.h"

namespace vorax {

// Reads Data.xml and DefaultData.xml into the record sets of the tables.
class TAnalyzeTemplateDataSet {
public:
    // Whether a table element's rows are read into a table that already has rows: the project's
    // data always is, a template's default rows only fill a table that has none.
    enum class TRows { Always, OnlyIntoEmptyTables };
    // Appends one entry per table element (one per table when the root is empty) and its rows.
    static void ReadData(std::string_view bytes, TTemplateDataSets& entries, const TTemplateTables& tables,
                         std::string_view fileName = "Data.xml", TRows rows = TRows::Always);
};

// True for the hidden fields that no data file carries.
bool IsHiddenFieldName(std::string_view name);

} // namespace vorax
