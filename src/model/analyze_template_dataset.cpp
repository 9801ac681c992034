#include "model/analyze_template_dataset.h"

#include "base/text.h"
#include "model/analyze_template_file.h"
#include "model/xml_io.h"

namespace vorax {

namespace {

TTemplateDataSet& AddEntry(TTemplateDataSets& entries, const std::string& tableName, TTemplateTable* table) {
    TTemplateDataSet& entry = entries.AddNew();
    entry.EntryName = "DS_" + tableName;
    entry.TableName = tableName;
    entry.Table = table;
    entry.RecordSet = table ? &table->RecordSet : nullptr;
    return entry;
}

void ReadRows(const pugi::xml_node& node, TMemDataSet& records, std::string_view fileName) {
    records.Open();
    records.DisableControls();
    try {
        for (pugi::xml_node row : node.children()) {
            if (row.type() != pugi::node_element)
                continue;
            records.Append();
            for (pugi::xml_attribute attribute : row.attributes()) {
                if (IsHiddenFieldName(attribute.name()))
                    continue;
                if (TMemField* field = records.FindField(attribute.name()))
                    field->SetAsString(attribute.value());
            }
            records.Post();
        }
    } catch (const TDataSetError& error) {
        records.Cancel();
        records.EnableControls();
        throw TReadError(std::string(fileName), std::string(node.name()) + ": " + error.what(), node.offset_debug());
    }
    records.First();
    records.EnableControls();
}

} // namespace

bool IsHiddenFieldName(std::string_view name) {
    std::string upper = UpperAscii(name);
    return upper == "RECID" || upper == "UPDATESTATUS";
}

void TAnalyzeTemplateDataSet::ReadData(std::string_view bytes, TTemplateDataSets& entries,
                                       const TTemplateTables& tables, std::string_view fileName) {
    pugi::xml_document document;
    pugi::xml_node root = TAnalyzeTemplateFile::StreamToNode(bytes, document, fileName);
    if (!root.find_child([](const pugi::xml_node& child) { return child.type() == pugi::node_element; })) {
        for (const auto& table : tables) {
            AddEntry(entries, table->TableName, table.get());
            table->RecordSet.Open();
        }
        return;
    }
    for (pugi::xml_node node : root.children()) {
        if (node.type() != pugi::node_element)
            continue;
        TTemplateDataSet& entry = AddEntry(entries, node.name(), tables.Find(node.name()));
        if (entry.RecordSet)
            ReadRows(node, *entry.RecordSet, fileName);
    }
}

} // namespace vorax
