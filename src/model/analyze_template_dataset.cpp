#include "model/analyze_template_dataset.h"

#include <vector>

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

// Rows repeat their attributes in the same order, so the field of each position is looked up once.
class TFieldCache {
public:
    explicit TFieldCache(TMemDataSet& records) : FRecords(records) {}
    TMemField* Field(std::size_t position, const char* name) {
        if (position >= FEntries.size())
            FEntries.resize(position + 1);
        TEntry& entry = FEntries[position];
        if (!entry.Known || entry.Name != name) {
            entry.Name = name;
            entry.Known = true;
            entry.Field = IsHiddenFieldName(name) ? nullptr : FRecords.FindField(name);
        }
        return entry.Field;
    }

private:
    struct TEntry {
        std::string Name;
        TMemField* Field = nullptr;
        bool Known = false;
    };
    TMemDataSet& FRecords;
    std::vector<TEntry> FEntries;
};

void ReadRows(const pugi::xml_node& node, TMemDataSet& records, std::string_view fileName) {
    records.Open();
    records.DisableControls();
    TFieldCache cache(records);
    std::vector<std::optional<std::string_view>> texts;
    try {
        for (pugi::xml_node row : node.children()) {
            if (row.type() != pugi::node_element)
                continue;
            texts.assign(static_cast<std::size_t>(records.FieldCount()), std::nullopt);
            std::size_t position = 0;
            for (pugi::xml_attribute attribute : row.attributes())
                if (TMemField* field = cache.Field(position++, attribute.name()))
                    texts[static_cast<std::size_t>(field->Index())] = attribute.value();
            records.AppendTexts(texts);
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
                                       const TTemplateTables& tables, std::string_view fileName, TRows rows) {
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
        bool filled = entry.RecordSet && entry.RecordSet->Active() && !entry.RecordSet->IsEmpty();
        if (entry.RecordSet && (rows == TRows::Always || !filled))
            ReadRows(node, *entry.RecordSet, fileName);
    }
}

} // namespace vorax
