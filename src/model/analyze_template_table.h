#pragma once

#include <pugixml.hpp>

#include <string_view>

#include "model/template_table.h"

namespace vorax {

// Reads DataTable.xml: tables, their columns and the fields of their record sets.
class TAnalyzeTemplateTable {
public:
    static void ReadTables(std::string_view bytes, TTemplateTables& tables);

private:
    static void ReadTable(const pugi::xml_node& node, TTemplateTables& tables);
    static void ReadColumn(const pugi::xml_node& node, TTemplateTableColumn& column);
};

} // namespace vorax
