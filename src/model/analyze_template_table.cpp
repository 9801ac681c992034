/*
 * Reads DataTable.xml. Each element child of the root becomes a table whose attributes fill its
 * fields, and that table's first element child holds its column list. Each column is appended to
 * the table and also registered as a field of the table's RecordSet.
 */
#include "model/analyze_template_table.h"

#include "model/analyze_template_file.h"
#include "model/element_fields.h"
#include "model/xml_io.h"

namespace vorax {

namespace {
constexpr const char* kFile = "DataTable.xml";

} // namespace

void TAnalyzeTemplateTable::ReadTables(std::string_view bytes, TTemplateTables& tables) {
    pugi::xml_document document;
    pugi::xml_node root = TAnalyzeTemplateFile::StreamToNode(bytes, document, kFile);
    for (pugi::xml_node node : root.children())
        if (node.type() == pugi::node_element)
            ReadTable(node, tables);
}

void TAnalyzeTemplateTable::ReadTable(const pugi::xml_node& node, TTemplateTables& tables) {
    auto table = std::make_unique<TTemplateTable>();
    ReadAttributes(node, *table, TableFields(), kFile);
    pugi::xml_node columns =
        node.find_child([](const pugi::xml_node& child) { return child.type() == pugi::node_element; });
    // A table without any element child is rejected, and the error carries the node's byte offset
    // within the file.
    if (!columns)
        throw TReadError(kFile, "table " + table->TableName + " has no column list", node.offset_debug());
    // The table list takes ownership here and `added` refers into it, so a column that throws
    // later leaves the table in the list partly filled.
    TTemplateTable& added = tables.Add(std::move(table));
    for (pugi::xml_node element : columns.children()) {
        if (element.type() != pugi::node_element)
            continue;
        TTemplateTableColumn& column = added.Columns.AddNew();
        ReadColumn(element, column);
        // An absent or empty Size attribute gives a field width of 1000 instead of column.Size;
        // for example, Size="20" gives 20 and no Size gives 1000.
        AddColumnField(added.RecordSet, column.ColumnName, column.DataType,
                       element.attribute("Size").value()[0] ? column.Size : 1000);
    }
}

void TAnalyzeTemplateTable::ReadColumn(const pugi::xml_node& node, TTemplateTableColumn& column) {
    ReadAttributes(node, column, ColumnFields(), kFile);
}

} // namespace vorax
