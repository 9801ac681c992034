/*
 * Streams Data.xml or DefaultData.xml with a pull reader and appends each table element's rows to
 * the record set of the table of the same name. Every table element gets an entry, even when its
 * table is unknown or its rows are skipped. A row's attributes are mapped to fields through
 * TFieldCache and appended in one call. The first failing row aborts the read, and the error names
 * the file, the table and the offset.
 */
#include "model/analyze_template_dataset.h"

#include <vector>

#include "base/text.h"
#include "model/xml_io.h"
#include "model/xml_pull_reader.h"
#include "model/xml_text.h"

namespace vorax {

namespace {

TTemplateDataSet& AddEntry(TTemplateDataSets& entries, const std::string& tableName, TTemplateTable* table) {
    TTemplateDataSet& entry = entries.AddNew();
    entry.EntryName = "DS_" + tableName;
    entry.TableName = tableName;
    entry.Table = table;
    // An unknown table name gives an entry without a record set, and ReadData then skips that
    // element.
    entry.RecordSet = table ? &table->RecordSet : nullptr;
    return entry;
}

// Rows repeat their attributes in the same order, so the field of each position is looked up once.
class TFieldCache {
public:
    explicit TFieldCache(TMemDataSet& records) : FRecords(records) {}
    TMemField* Field(std::size_t position, std::string_view name) {
        if (position >= FEntries.size())
            FEntries.resize(position + 1);
        TEntry& entry = FEntries[position];
        // A position is looked up again only when its name changes: rows with ID then NAME cost
        // two lookups in all, and a row that swaps them costs two more.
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

// Reads the rows of the table element just started, up to its end tag.
void ReadRows(TXmlPullReader& xml, TMemDataSet& records, std::string_view fileName) {
    const std::string tableName(xml.Name());
    records.Open();
    records.DisableControls();
    // The guard re-enables controls on every exit, the thrown read error included.
    struct TEnable {
        TMemDataSet& Records;
        ~TEnable() { Records.EnableControls(); }
    } enable{records};
    TFieldCache cache(records);
    std::vector<std::optional<std::string_view>> texts;
    while (xml.Next() == TXmlPullReader::TToken::Start) {
        // Fields that a row does not name stay without a value.
        texts.assign(static_cast<std::size_t>(records.FieldCount()), std::nullopt);
        std::size_t position = 0;
        for (const TXmlPullReader::TAttribute& attribute : xml.Attributes())
            if (TMemField* field = cache.Field(position++, attribute.Name))
                texts[static_cast<std::size_t>(field->Index())] = attribute.Value;
        try {
            records.AppendTexts(texts);
        } catch (const TDataSetError& error) {
            // The half-appended record is cancelled before the error is raised.
            records.Cancel();
            throw TReadError(std::string(fileName), tableName + ": " + error.what(),
                             static_cast<std::ptrdiff_t>(xml.Offset()));
        }
        // Skipping the rest of the row ignores any content inside it and leaves the reader before
        // the next row or the table's end tag.
        xml.SkipElement();
    }
    records.First();
}

} // namespace

bool IsHiddenFieldName(std::string_view name) {
    // The comparison ignores ASCII case, so RecId and recid both count as hidden.
    std::string upper = UpperAscii(name);
    return upper == "RECID" || upper == "UPDATESTATUS";
}

void TAnalyzeTemplateDataSet::ReadData(std::string_view bytes, TTemplateDataSets& entries,
                                       const TTemplateTables& tables, std::string_view fileName, TRows rows) {
    // Read tag by tag: a tree of a project's rows would take several times the file's size.
    std::string converted;
    TXmlPullReader xml(PrepareXmlText(bytes, converted, fileName), fileName);
    // This step reads the root's start tag, so the loop sees the table elements.
    xml.Next();
    bool anyTable = false;
    while (xml.Next() == TXmlPullReader::TToken::Start) {
        anyTable = true;
        const std::string name(xml.Name());
        TTemplateDataSet& entry = AddEntry(entries, name, tables.Find(name));
        // Example: with OnlyIntoEmptyTables, a table that Data.xml already filled is skipped,
        // while a table that is still empty is read.
        bool filled = entry.RecordSet && entry.RecordSet->Active() && !entry.RecordSet->IsEmpty();
        if (entry.RecordSet && (rows == TRows::Always || !filled))
            ReadRows(xml, *entry.RecordSet, fileName);
        else
            xml.SkipElement();
    }
    // A root without table elements yields one entry per known table instead, each with its record
    // set opened empty.
    if (anyTable)
        return;
    for (const auto& table : tables) {
        AddEntry(entries, table->TableName, table.get());
        table->RecordSet.Open();
    }
}

} // namespace vorax
