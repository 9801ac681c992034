// A "多行自由" frame over 5,000 records, built from the sample's contributor form with its grid and edit
// panel bound: adding a record, one step of moving the last record to the top, renumbering, checking all
// records. Goals: a move step under 1 ms; checking all 5,000 records under 100 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QVBoxLayout>

#include "base/text.h"
#include "forms/fram_base.h"
#include "forms/frame_factory.h"
#include "model/analyze_template_data.h"
#include "model/frame_item.h"
#include "model/save_template_data.h"
#include "support/test_env.h"

namespace {

using namespace vorax;

constexpr int kRecords = 5000;

// The sample project's contributor frame, shown, with its records copied up to 5,000.
class TBenchFrame {
public:
    TBenchFrame() {
        const auto folder = test::SharedSamples() / "award3" / "project";
        FAwards = TAnalyzeTemplateData::LoadProjectFile(ProjectFilePath(folder), folder, "");
        TTemplateData& data = (*FAwards)[0];
        TTemplateForm& form = *data.Forms.Find("T_XM_PERSON");
        FItem.FormName = form.FormName;
        FItem.FormType = form.FormType;
        FItem.BL_MaxRow = 1'000'000;
        FWindow.resize(820, 700);
        auto* layout = new QVBoxLayout(&FWindow);
        Frame = CreateFormFrame(data, form, data.DataSets.Find("T_XM_PERSON"), FItem, &FWindow);
        layout->addWidget(Frame);
        Fill();
        Frame->SetEditState(true);
        FWindow.show();
        QApplication::processEvents();
    }
    TMemDataSet& Records() { return *Frame->DataSet(); }

    TFramBase* Frame = nullptr;

private:
    void Fill() {
        TMemDataSet& records = Records();
        const int samples = records.RecordCount();
        records.DisableControls();
        for (int copy = samples; copy < kRecords; ++copy) {
            records.SetRecNo(copy % samples + 1);
            std::vector<TMemValue> values;
            for (int field = 0; field < records.FieldCount(); ++field)
                values.push_back(records.CurrentValue(field));
            records.Append();
            for (int field = 2; field < records.FieldCount(); ++field)
                records.SetCurrentValue(field, values[static_cast<std::size_t>(field)]);
            records.Post();
        }
        records.EnableControls();
        Frame->Renumber(Frame->SortColumn());
    }

    std::unique_ptr<TTemplateAWards> FAwards;
    TFrameItem FItem;
    QWidget FWindow;
};

TBenchFrame& Bench() {
    static TBenchFrame bench;
    return bench;
}

void BM_AddRecord(benchmark::State& state) {
    TBenchFrame& bench = Bench();
    for (auto _ : state) {
        bench.Frame->AddRecord();
        state.PauseTiming();
        bench.Records().Last();
        bench.Records().Delete();
        state.ResumeTiming();
    }
    state.counters["records"] = bench.Records().RecordCount();
}
BENCHMARK(BM_AddRecord)->Unit(benchmark::kMicrosecond);

// One iteration is one step up; the walk starts again at the bottom when it reaches the top.
void BM_MoveLastToTopStep(benchmark::State& state) {
    TBenchFrame& bench = Bench();
    bench.Records().Last();
    for (auto _ : state) {
        if (!bench.Frame->MoveUp()) {
            state.PauseTiming();
            bench.Records().Last();
            state.ResumeTiming();
        }
    }
    state.counters["records"] = bench.Records().RecordCount();
}
BENCHMARK(BM_MoveLastToTopStep)->Unit(benchmark::kMicrosecond);

// Every record out of place: the numbers run backwards.
void BM_Renumber(benchmark::State& state) {
    TBenchFrame& bench = Bench();
    TMemDataSet& records = bench.Records();
    const std::string sort = bench.Frame->SortColumn();
    for (auto _ : state) {
        state.PauseTiming();
        records.DisableControls();
        for (int record = 1; record <= records.RecordCount(); ++record) {
            records.SetRecNo(record);
            records.Edit();
            records.FieldByName(sort).SetAsInteger(records.RecordCount() + 1 - record);
            records.Post();
        }
        records.EnableControls();
        state.ResumeTiming();
        bench.Frame->Renumber(sort);
    }
    state.counters["records"] = records.RecordCount();
}
BENCHMARK(BM_Renumber)->Unit(benchmark::kMillisecond);

void BM_CheckAllRecords(benchmark::State& state) {
    TBenchFrame& bench = Bench();
    std::size_t found = 0;
    for (auto _ : state)
        found = bench.Frame->CheckAllRecords().size();
    state.counters["records"] = bench.Records().RecordCount();
    state.counters["report_bytes"] = static_cast<double>(found);
}
BENCHMARK(BM_CheckAllRecords)->Unit(benchmark::kMillisecond);

} // namespace
