#pragma once

#include <string_view>

#include "model/template_dataset.h"
#include "model/template_table.h"

namespace vorax {

// Reads Data.xml and DefaultData.xml into the record sets of the tables.
class TAnalyzeTemplateDataSet {
public:
    // Appends one entry per table element (one per table when the root is empty) and its rows.
    static void ReadData(std::string_view bytes, TTemplateDataSets& entries, const TTemplateTables& tables,
                         std::string_view fileName = "Data.xml");
};

// True for the hidden fields that no data file carries.
bool IsHiddenFieldName(std::string_view name);

} // namespace vorax
