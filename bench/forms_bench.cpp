// Building a large form's controls and binding them to a record set, and building a large code tree.
// Goals: 300 controls under 30 ms; a 10,000-row code tree under 50 ms. BM_CodeNodes is the tree's
// widget-free part, for reference.
#include <benchmark/benchmark.h>

#include <QTreeWidget>

#include "base/memdata.h"
#include "base/text.h"
#include "forms/build_form_controls.h"
#include "forms/build_tree.h"
#include "forms/data_source.h"

namespace {

using namespace vorax;

void AddControl(TTemplateForm& form, const char* className,
                std::initializer_list<std::pair<std::string, std::string>> properties) {
    // Add returns a reference to the stored control, which is then filled in place with its class
    // and its properties in the given order.
    auto& control = form.Controls.Add(std::make_unique<TTemplateFormControl>());
    control.ControlClass = className;
    for (const auto& [name, value] : properties)
        control.Properties.Add(
            std::make_unique<TTemplateFormControlProperty>(TTemplateFormControlProperty{name, value}));
}

// 300 controls as templates mix them: a label beside every editor, a few memos and dates.
std::unique_ptr<TTemplateForm> LargeForm(TMemDataSet& records) {
    auto form = std::make_unique<TTemplateForm>();
    form->FormName = "BENCH";
    // The loop makes 150 fields with two controls each, a label and an editor, giving the 300
    // controls.
    for (int i = 0; i < 150; ++i) {
        const std::string field = "F" + std::to_string(i);
        // Every tenth field (i % 10 == 9) is a date and the rest are text, all of size 200.
        records.AddField(field, i % 10 == 9 ? TFieldType::Date : TFieldType::Text, 200);
        // Fields alternate between two columns, even i on the left and odd i on the right. Each
        // pair shares a row: i = 0 and 1 get Top 10, i = 2 and 3 get 40, and i = 149 gets 10 + 74
        // × 30 = 2230.
        const std::string top = std::to_string(10 + (i / 2) * 30);
        const std::string left = i % 2 ? "400" : "16";
        AddControl(*form, "TcxLabel",
                   {{"Name", "lb" + field},
                    {"Caption", Gbk("栏目名称：")},
                    {"Left", left},
                    {"Top", top},
                    {"Width", "90"},
                    {"Height", "21"},
                    {"Transparent", "True"},
                    {"Properties.Alignment.Horz", "taRightJustify"},
                    {"Properties.Alignment.Vert", "taVCenter"}});
        // i % 10 == 9 gives a date edit and 8 gives a memo, so the form holds 15 date edits, 15
        // memos and 120 text edits.
        const char* editor = i % 10 == 9 ? "TcxDBDateEdit" : i % 10 == 8 ? "TcxDBMemo" : "TcxDBTextEdit";
        AddControl(*form, editor,
                   {{"Name", "db" + field},
                    {"Caption", "nil"},
                    {"Left", i % 2 ? "494" : "110"},
                    {"Top", top},
                    {"Width", "250"},
                    {"Height", "21"},
                    {"TabOrder", std::to_string(i)},
                    {"DataBinding.DataField", field},
                    {"Style.Color", "clWindow"},
                    {"Style.Font.Size", "9"}});
    }
    // The set is opened only after all 150 fields are added. Its single record is filled from
    // field index 2, with the date fields given text.
    records.Open();
    records.Append();
    for (int i = 0; i < 150; ++i)
        records.Fields(i + 2).SetAsString(i % 10 == 9 ? "2024-03-15" : Gbk("示例内容") + std::to_string(i));
    records.Post();
    return form;
}

void BM_BuildAndBind300Controls(benchmark::State& state) {
    TMemDataSet records;
    auto form = LargeForm(records);
    TDataSource source;
    source.SetDataSet(&records);
    for (auto _ : state) {
        QWidget panel;
        // Each round builds into a new panel bound to the same source and one-record set, so the
        // binding is timed along with creating the controls.
        TFormControls controls = BuildFormControls(*form, {&panel, nullptr}, &source, Gbk("单行自由"));
        benchmark::DoNotOptimize(controls.Controls().size());
        state.PauseTiming();
        panel.hide();
        state.ResumeTiming();
    }
    // The counter reports the 300 controls the form holds.
    state.counters["controls"] = static_cast<double>(form->Controls.Count());
}
BENCHMARK(BM_BuildAndBind300Controls)->Unit(benchmark::kMillisecond);

// 100 roots of two characters, 10 children each, 9 leaves under each child: 10,100 rows.
std::unique_ptr<TMemDataSet> LargeCodeTable() {
    auto table = std::make_unique<TMemDataSet>();
    // These two fields land at indexes 2 and 3, which the add lambda fills.
    table->AddField("ST_CODE", TFieldType::Text, 10);
    table->AddField("ST_CHDESCR", TFieldType::Text, 60);
    table->Open();
    auto add = [&table](const std::string& code) {
        table->Append();
        table->Fields(2).SetAsString(code);
        table->Fields(3).SetAsString(Gbk("代码名称") + code);
        table->Post();
    };
    char text[16];
    // Codes grow by two characters per level. For example, root 07 has child 0703, whose leaves
    // run 070310 to 070390. The buffer of 16 holds the four-character child code with room to
    // spare.
    for (int root = 0; root < 100; ++root) {
        std::snprintf(text, sizeof text, "%02d", root);
        const std::string rootCode = text;
        add(rootCode);
        for (int child = 0; child < 10; ++child) {
            std::snprintf(text, sizeof text, "%s%02d", rootCode.c_str(), child);
            const std::string childCode = text;
            add(childCode);
            for (int leaf = 1; leaf < 10; ++leaf)
                add(childCode + std::to_string(leaf) + "0");
        }
    }
    return table;
}

void BM_BuildCodeTree10000(benchmark::State& state) {
    auto table = LargeCodeTable();
    QTreeWidget tree;
    TBuildTree builder(&tree);
    // The same field name is given twice, followed by the description field.
    builder.Fields = {"ST_CODE", "ST_CODE", "ST_CHDESCR"};
    builder.Source = table.get();
    builder.Filter = "-1";
    for (auto _ : state) {
        // Each round rebuilds into the same QTreeWidget, so every Build starts from the tree the
        // previous round left.
        builder.Build();
        benchmark::DoNotOptimize(tree.topLevelItemCount());
    }
    state.counters["rows"] = static_cast<double>(table->RecordCount());
}
BENCHMARK(BM_BuildCodeTree10000)->Unit(benchmark::kMillisecond);

void BM_CodeNodes10000(benchmark::State& state) {
    auto table = LargeCodeTable();
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildCodeNodes(*table, {"ST_CODE", "ST_CODE", "ST_CHDESCR"}, nullptr));
}
BENCHMARK(BM_CodeNodes10000)->Unit(benchmark::kMillisecond);

} // namespace
