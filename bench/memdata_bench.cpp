// Appends 100,000 records of 20 fields to a record set and reads them back: the speed of both, and the heap
// the records take against their raw size (heap/raw; goal: at most 2.5).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <string>

#include "base/memdata.h"

namespace {

// With 20 fields and TypeOf's cycle of four, each record holds 5 integer, 5 float, 5 date and 5
// text fields.
constexpr int kRecords = 100000;
constexpr int kFields = 20;

// Types repeat every four fields: field 6 is a date (6 % 4 == 2) and field 7 is text.
vorax::TFieldType TypeOf(int field) {
    switch (field % 4) {
    case 0:
        return vorax::TFieldType::Integer;
    case 1:
        return vorax::TFieldType::Float;
    case 2:
        return vorax::TFieldType::Date;
    default:
        return vorax::TFieldType::Text;
    }
}

// Every benchmark defines the same 20 fields, F0 to F19, and then opens the set.
void Define(vorax::TMemDataSet& data) {
    for (int f = 0; f < kFields; ++f)
        data.AddField("F" + std::to_string(f), TypeOf(f), 100);
    data.Open();
}

// The bytes the values would take packed: 4 per integer, 8 per float or date, the text's length.
std::size_t Fill(vorax::TMemDataSet& data) {
    // Per record this comes to 5×4 + 5×8 + 5×8 + 5×30 = 250 bytes, since the text below is 30
    // characters long.
    std::size_t rawBytes = 0;
    const std::string text = "contributor name and unit text";
    for (int r = 0; r < kRecords; ++r) {
        // Each record's 20 values are set between Append and Post.
        data.Append();
        for (int f = 0; f < kFields; ++f) {
            // Field f of Define is reached at index f + 2, the same offset the read loops start
            // from.
            vorax::TMemField& field = data.Fields(f + 2);
            switch (TypeOf(f)) {
            case vorax::TFieldType::Integer:
                field.SetAsInteger(r + f);
                rawBytes += 4;
                break;
            case vorax::TFieldType::Float:
                field.SetAsFloat(r * 0.25 + f);
                rawBytes += 8;
                break;
            case vorax::TFieldType::Date:
                field.SetAsDateTime(45000 + r % 1000);
                rawBytes += 8;
                break;
            case vorax::TFieldType::Text:
                field.SetAsString(text);
                rawBytes += text.size();
                break;
            }
        }
        data.Post();
    }
    return rawBytes;
}

void BM_AppendRecords(benchmark::State& state) {
    std::size_t rawBytes = 0;
    std::size_t heapBytes = 0;
    for (auto _ : state) {
        // uordblks is the heap in use, so the difference after filling is what the set and its
        // records took. It is read before the set is destroyed at the end of the iteration, and
        // only the last iteration's value is reported.
        std::size_t before = mallinfo2().uordblks;
        vorax::TMemDataSet data;
        Define(data);
        rawBytes = Fill(data);
        heapBytes = mallinfo2().uordblks - before;
        benchmark::DoNotOptimize(data.RecordCount());
    }
    // An iteration-invariant rate is kRecords times the iteration count over the elapsed time,
    // which gives records per second.
    state.counters["records/s"] = benchmark::Counter(kRecords, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["bytes/record"] = static_cast<double>(heapBytes) / kRecords;
    state.counters["raw bytes/record"] = static_cast<double>(rawBytes) / kRecords;
    // Goal: at most 2.5 times the raw size.
    state.counters["heap/raw"] = static_cast<double>(heapBytes) / static_cast<double>(rawBytes);
}
BENCHMARK(BM_AppendRecords)->Unit(benchmark::kMillisecond);

void BM_ReadRecordsAsText(benchmark::State& state) {
    // The set is built and filled once, outside the timed loop, so each iteration only walks it.
    vorax::TMemDataSet data;
    Define(data);
    Fill(data);
    for (auto _ : state) {
        std::size_t total = 0;
        for (data.First(); !data.Eof(); data.Next())
            for (int f = 2; f < data.FieldCount(); ++f)
                total += data.Fields(f).AsString().size();
        benchmark::DoNotOptimize(total);
    }
    state.counters["records/s"] = benchmark::Counter(kRecords, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ReadRecordsAsText)->Unit(benchmark::kMillisecond);

void BM_ReadRecordsTyped(benchmark::State& state) {
    vorax::TMemDataSet data;
    Define(data);
    Fill(data);
    for (auto _ : state) {
        double total = 0;
        // Text fields add their length, while integer, float and date fields are all read through
        // AsFloat.
        for (data.First(); !data.Eof(); data.Next())
            for (int f = 2; f < data.FieldCount(); ++f)
                total += data.Fields(f).DataType() == vorax::TFieldType::Text
                             ? static_cast<double>(data.Fields(f).AsString().size())
                             : data.Fields(f).AsFloat();
        benchmark::DoNotOptimize(total);
    }
    state.counters["records/s"] = benchmark::Counter(kRecords, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ReadRecordsTyped)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
