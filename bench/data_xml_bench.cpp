// Reading and writing a Data.xml of 20,000 records (10 tables, 20 fields) against a bare pugixml
// parse and save of the same bytes.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <string>

#include "base/text.h"
#include "model/analyze_template_dataset.h"
#include "model/analyze_template_table.h"
#include "model/save_template_default_data.h"
#include "model/xml_io.h"

namespace {

// The three sizes give 10 × 2,000 = 20,000 records of 20 fields each.
constexpr int kTables = 10;
constexpr int kRowsPerTable = 2000;
constexpr int kFields = 20;

// The type is chosen by field % 4, for example F5 takes case 1. DataXml uses the same f % 4
// switch, so each column's declared type matches the kind of value written into it.
std::string TypeOf(int field) {
    switch (field % 4) {
    case 0:
        return vorax::Gbk("整型");
    case 1:
        return vorax::Gbk("浮点型");
    case 2:
        return vorax::Gbk("日期型");
    default:
        return vorax::Gbk("文本");
    }
}

// The table definitions are built as text: tables T_0 to T_9, each with columns F0 to F19 of size
// 200, under a GB2312 declaration.
std::string TableXml() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<DataTable>\n";
    for (int t = 0; t < kTables; ++t) {
        xml += "<Table TableName=\"T_" + std::to_string(t) + "\"><Columns>\n";
        for (int f = 0; f < kFields; ++f)
            xml += "<Column ColumnName=\"F" + std::to_string(f) + "\" DataType=\"" + TypeOf(f) + "\" Size=\"200\"/>\n";
        xml += "</Columns></Table>\n";
    }
    return xml + "</DataTable>\n";
}

// A Data.xml as the writer makes it, filled with typical values.
std::string DataXml(vorax::TTemplateTables& tables) {
    vorax::TTemplateDataSets entries;
    // An empty <Data/> document is read against the tables to get an entries list before any
    // record exists. The records appended below go into the same tables' record sets, and DataText
    // later writes from that list.
    vorax::TAnalyzeTemplateDataSet::ReadData("<Data/>", entries, tables);
    const std::string text = vorax::Gbk("城市供水管网漏损智能监测关键技术及应用\r\n第二行");
    for (const auto& table : tables) {
        vorax::TMemDataSet& records = table->RecordSet;
        for (int r = 0; r < kRowsPerTable; ++r) {
            records.Append();
            for (int f = 0; f < kFields; ++f) {
                // Column f is stored at field index f + 2, so the first two fields of each record
                // are not filled here.
                vorax::TMemField& field = records.Fields(f + 2);
                switch (f % 4) {
                case 0:
                    field.SetAsInteger(r * 7 + f);
                    break;
                case 1:
                    field.SetAsFloat(r * 0.25 + f);
                    break;
                case 2:
                    // r % 900 makes the date values repeat every 900 rows.
                    field.SetAsDateTime(45000 + r % 900);
                    break;
                default:
                    field.SetAsString(text);
                    break;
                }
            }
            records.Post();
        }
    }
    return vorax::TSaveTemplateDefaultData::DataText("2024", entries);
}

struct TFixture {
    // Tables must be read before DataXml is called, because DataXml appends records into those
    // tables.
    TFixture() {
        vorax::TAnalyzeTemplateTable::ReadTables(TableXml(), Tables);
        Bytes = DataXml(Tables);
    }
    vorax::TTemplateTables Tables;
    std::string Bytes;
};

TFixture& Fixture() {
    static TFixture fixture;
    return fixture;
}

void BM_PugixmlParse(benchmark::State& state) {
    const std::string& bytes = Fixture().Bytes;
    for (auto _ : state) {
        pugi::xml_document document;
        // Forcing encoding_utf8 makes pugixml take the bytes unchanged, so this times parsing
        // alone, with no transcoding from the GB2312 the header declares.
        benchmark::DoNotOptimize(
            document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_PugixmlParse)->Unit(benchmark::kMillisecond);

void BM_ReadData(benchmark::State& state) {
    TFixture& fixture = Fixture();
    for (auto _ : state) {
        // Every record set is closed before reading, so each round reads into closed sets rather
        // than on top of the previous round's 20,000 records.
        for (const auto& table : fixture.Tables)
            table->RecordSet.Close();
        vorax::TTemplateDataSets entries;
        vorax::TAnalyzeTemplateDataSet::ReadData(fixture.Bytes, entries, fixture.Tables);
        benchmark::DoNotOptimize(entries.Count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fixture.Bytes.size()));
    // The counter reports the fixed 10 × 2,000 records the fixture holds.
    state.counters["records"] = kTables * kRowsPerTable;
}
BENCHMARK(BM_ReadData)->Unit(benchmark::kMillisecond);

void BM_PugixmlSave(benchmark::State& state) {
    const std::string& bytes = Fixture().Bytes;
    pugi::xml_document document;
    // parse_declaration keeps the XML declaration as a node, so the saved text carries it, as the
    // file written by DataText does.
    document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_declaration,
                         pugi::encoding_utf8);
    for (auto _ : state)
        benchmark::DoNotOptimize(vorax::XmlDocumentText(document));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_PugixmlSave)->Unit(benchmark::kMillisecond);

void BM_WriteData(benchmark::State& state) {
    TFixture& fixture = Fixture();
    fixture.Tables[0].RecordSet.Close();
    vorax::TTemplateDataSets entries;
    for (const auto& table : fixture.Tables)
        table->RecordSet.Close();
    // The file is parsed once, before the loop, so only DataText's writing of the 20,000 records
    // is timed.
    vorax::TAnalyzeTemplateDataSet::ReadData(fixture.Bytes, entries, fixture.Tables);
    for (auto _ : state)
        benchmark::DoNotOptimize(vorax::TSaveTemplateDefaultData::DataText("2024", entries));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fixture.Bytes.size()));
}
BENCHMARK(BM_WriteData)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
