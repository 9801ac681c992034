#include "model/analyze_template_table.h"

#include "model/analyze_template_file.h"
#include "model/xml_io.h"

namespace vorax {

namespace {
constexpr const char* kFile = "DataTable.xml";

struct TColumnText {
    const char* Name;
    std::string TTemplateTableColumn::*Field;
};

const TColumnText kColumnTexts[] = {
    {"ColumnName", &TTemplateTableColumn::ColumnName},
    {"ColumnCNName", &TTemplateTableColumn::ColumnCNName},
    {"DataType", &TTemplateTableColumn::DataType},
    {"IsKEY", &TTemplateTableColumn::IsKEY},
    {"IsSort", &TTemplateTableColumn::IsSort},
    {"IsEdit", &TTemplateTableColumn::IsEdit},
    {"IsNull", &TTemplateTableColumn::IsNull},
    {"IsVisible", &TTemplateTableColumn::IsVisible},
    {"Memo", &TTemplateTableColumn::Memo},
    {"SaveDataCheck", &TTemplateTableColumn::SaveDataCheck},
    {"ErrorHint", &TTemplateTableColumn::ErrorHint},
    {"IsCheck", &TTemplateTableColumn::IsCheck},
    {"DataCheck", &TTemplateTableColumn::DataCheck},
    {"CodeText", &TTemplateTableColumn::CodeText},
    {"CodeTable", &TTemplateTableColumn::CodeTable},
    {"Hint", &TTemplateTableColumn::Hint},
    {"CodeTable_IsMulti", &TTemplateTableColumn::CodeTable_IsMulti},
    {"CodeTable_Code1", &TTemplateTableColumn::CodeTable_Code1},
    {"CodeTable_Code2", &TTemplateTableColumn::CodeTable_Code2},
    {"CodeTable_Data1", &TTemplateTableColumn::CodeTable_Data1},
    {"CodeTable_Data2", &TTemplateTableColumn::CodeTable_Data2},
    {"CodeTable_CNAME2", &TTemplateTableColumn::CodeTable_CNAME2},
    {"CodeTable_IsRelation", &TTemplateTableColumn::CodeTable_IsRelation},
    {"CodeTable_RelationColumn", &TTemplateTableColumn::CodeTable_RelationColumn},
    {"XK_FIRCODE", &TTemplateTableColumn::XK_FIRCODE},
    {"XK_FIRNAME", &TTemplateTableColumn::XK_FIRNAME},
    {"XK_SECCODE", &TTemplateTableColumn::XK_SECCODE},
    {"XK_SECNAME", &TTemplateTableColumn::XK_SECNAME},
};

int SizeOrDefault(const pugi::xml_node& node, const char* name, int fallback) {
    std::string_view text = node.attribute(name).value();
    return text.empty() ? fallback : RequireInt(text, name, kFile);
}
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
    table->TableName = AttrText(node, "TableName");
    table->TableCNName = AttrText(node, "TableCNName");
    table->IsStandard = AttrText(node, "IsStandard");
    table->StandardGUID = AttrText(node, "StandardGUID");
    table->StandardName = AttrText(node, "StandardName");
    table->DataSetName = AttrText(node, "DataSetName");
    table->IsCheck = AttrText(node, "IsCheck");
    table->TableID = OptionalInt(AttrText(node, "TableID"), "TableID", kFile);
    pugi::xml_node columns =
        node.find_child([](const pugi::xml_node& child) { return child.type() == pugi::node_element; });
    if (!columns)
        throw TReadError(kFile, "table " + table->TableName + " has no column list", node.offset_debug());
    TTemplateTable& added = tables.Add(std::move(table));
    for (pugi::xml_node element : columns.children()) {
        if (element.type() != pugi::node_element)
            continue;
        TTemplateTableColumn& column = added.Columns.AddNew();
        ReadColumn(element, column);
        AddColumnField(added.RecordSet, column.ColumnName, column.DataType,
                       element.attribute("Size").value()[0] ? column.Size : 1000);
    }
}

void TAnalyzeTemplateTable::ReadColumn(const pugi::xml_node& node, TTemplateTableColumn& column) {
    for (const TColumnText& text : kColumnTexts)
        column.*text.Field = AttrText(node, text.Name);
    column.Size = SizeOrDefault(node, "Size", 1000);
    column.Precision = SizeOrDefault(node, "Precision", 3);
}

} // namespace vorax
