// Data.xml: one element per table, one per record, one attribute per field.
#include "model/save_template_default_data.h"

#include <cstring>
#include <vector>

#include "base/text.h"
#include "model/analyze_template_dataset.h"
#include "model/xml_io.h"
#include "model/xml_writer.h"

namespace vorax {

namespace {

constexpr std::string_view kLineBreakMarker = "{#13#10}";

const char* FindLineBreak(const char* at, const char* end) {
    while (at != end && *at != '\r' && *at != '\n')
        ++at;
    return at;
}

// CR LF, then LF, then CR become the marker, which turns into a character reference after saving.
// One pass gives the same text as the three replacements in turn.
std::string_view MarkLineBreaks(std::string_view value, std::string& buffer) {
    const char* end = value.data() + value.size();
    const char* at = FindLineBreak(value.data(), end);
    if (at == end)
        return value;
    buffer.assign(value.data(), at);
    while (at != end) {
        if (*at == '\r' && at + 1 != end && at[1] == '\n')
            ++at;
        buffer += kLineBreakMarker;
        const char* next = FindLineBreak(++at, end);
        buffer.append(at, next);
        at = next;
    }
    return buffer;
}

// Every marker of the saved text becomes "&#xA;"; the reference is shorter than the marker, so
// the text shrinks in place instead of being copied.
void ReplaceMarkers(std::string& text) {
    constexpr std::string_view kReference = "&#xA;";
    std::size_t at = text.find(kLineBreakMarker);
    if (at == std::string::npos)
        return;
    std::size_t out = at;
    while (at != std::string::npos) {
        std::memcpy(text.data() + out, kReference.data(), kReference.size());
        out += kReference.size();
        std::size_t from = at + kLineBreakMarker.size();
        at = text.find(kLineBreakMarker, from);
        std::size_t run = (at == std::string::npos ? text.size() : at) - from;
        std::memmove(text.data() + out, text.data() + from, run);
        out += run;
    }
    text.resize(out);
}

// Walks a record set without telling its bound controls, and puts the cursor back afterwards,
// also when writing fails half-way.
class TQuietWalk {
public:
    explicit TQuietWalk(TMemDataSet& records) : FRecords(records), FPosition(records.GetBookmark()) {
        FRecords.DisableControls();
    }
    ~TQuietWalk() {
        // A record left in edit by a failed post stays where it is.
        if (FPosition && FRecords.State() == TDataSetState::Browse)
            FRecords.GotoBookmark(*FPosition);
        FRecords.EnableControls();
    }
    TQuietWalk(const TQuietWalk&) = delete;
    TQuietWalk& operator=(const TQuietWalk&) = delete;

private:
    TMemDataSet& FRecords;
    std::optional<TBookmark> FPosition;
};

void WriteRows(TXmlWriter& xml, const TTemplateDataSet& entry, std::string_view year) {
    TMemDataSet& records = *entry.RecordSet;
    records.Open();
    TQuietWalk walk(records);
    bool baseInfo = UpperAscii(entry.TableName) == "T_XM_BASEINFO";
    const std::string rowName = entry.TableName + "_row";
    struct TColumn {
        const TMemField* Field;
        std::string Name;
        bool Year;
    };
    std::vector<TColumn> columns;
    for (int i = 0; i < records.FieldCount(); ++i) {
        const TMemField& field = records.Fields(i);
        if (IsHiddenFieldName(field.FieldName()))
            continue;
        std::string name = UpperAscii(field.FieldName());
        columns.push_back({&field, name, baseInfo && name == "XM_YEAR"});
    }
    std::string number;
    std::string marked;
    for (records.First(); !records.Eof(); records.Next()) {
        xml.Open(rowName);
        for (const TColumn& column : columns) {
            if (column.Year) {
                xml.Attribute(column.Name, year);
                continue;
            }
            // The field's text (TMemField::AsString) without copying stored texts.
            std::string_view value;
            if (auto text = records.CurrentText(column.Field->Index()))
                value = *text;
            else
                value = number = MemValueToText(column.Field->Value(), column.Field->DataType());
            xml.Attribute(column.Name, MarkLineBreaks(value, marked));
        }
        xml.Close();
    }
}

} // namespace

std::string TSaveTemplateDefaultData::DataText(std::string_view year, const TTemplateDataSets& entries) {
    TXmlWriter xml("Data");
    // About 24 bytes a field (name, quotes and a short value), so that a large file is built in one piece.
    std::size_t estimate = 0;
    for (const auto& entry : entries)
        if (entry->RecordSet && entry->RecordSet->Active())
            estimate += static_cast<std::size_t>(entry->RecordSet->RecordCount()) *
                        (32 + 24 * static_cast<std::size_t>(entry->RecordSet->FieldCount()));
    xml.Reserve(estimate);
    for (const auto& entry : entries) {
        // Attachments are indexed in AttachmentData.xml; an entry without table has no rows to give.
        if (UpperAscii(entry->TableName) == "T_ATTACHMENT" || !entry->RecordSet)
            continue;
        xml.Open(entry->TableName);
        WriteRows(xml, *entry, year);
        xml.Close();
    }
    std::string text = xml.Finish();
    ReplaceMarkers(text);
    return text;
}

void TSaveTemplateDefaultData::WriteData(const std::filesystem::path& file, std::string_view year,
                                         const TTemplateDataSets& entries) {
    SaveXmlText(file, DataText(year, entries));
}

} // namespace vorax
