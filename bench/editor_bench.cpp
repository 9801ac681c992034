// Opening a project of 60 forms and 2,000 records in the project editor until its first form is painted,
// and switching between forms with the scripts assembled each time. Goals: open under 1 s, a switch
// under 50 ms. The project is the filled sample, its person form repeated to 60 forms and its records
// multiplied to 2,000.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>

#include "base/files.h"
#include "base/text.h"
#include "documents/document_frames.h"
#include "forms/frm_xm_edit.h"
#include "model/build_main.h"
#include "model/template_data.h"
#include "support/test_env.h"

namespace {

using namespace vorax;

constexpr int kForms = 60;
constexpr int kRecords = 2000;

// Only the class, name, caption and properties are carried over. Each property is copy-constructed
// into a new object, so the copy owns nothing of the original.
std::unique_ptr<TTemplateFormControl> CopyControl(const TTemplateFormControl& control) {
    auto copy = std::make_unique<TTemplateFormControl>();
    copy->ControlClass = control.ControlClass;
    copy->Name = control.Name;
    copy->Caption = control.Caption;
    for (const auto& property : control.Properties)
        copy->Properties.Add(std::make_unique<TTemplateFormControlProperty>(*property));
    return copy;
}

// The person form repeated under new names until the template has kForms forms.
void AddForms(TTemplateData& data) {
    // The template must contain a form named T_XM_PERSON, because the result of Find is
    // dereferenced directly.
    const TTemplateForm& person = *data.Forms.Find("T_XM_PERSON");
    // Counting starts at the template's current number of forms. A template with 12 forms gains
    // P12 to P59, and one that already has 60 or more gains none.
    for (int n = data.Forms.Count(); n < kForms; ++n) {
        auto form = std::make_unique<TTemplateForm>();
        form->FormName = "P" + std::to_string(n);
        form->Caption = Gbk("完成人 ") + std::to_string(n);
        form->FormType = person.FormType;
        // Every added form points at the person table, and its row limit is raised to kRecords so
        // a form can show all the records.
        form->TableName = "T_XM_PERSON";
        form->FormWidth = person.FormWidth;
        form->FormHeight = person.FormHeight;
        form->BL_MaxRow = kRecords;
        form->BL_MinRow = person.BL_MinRow;
        for (const auto& control : person.Controls)
            form->Controls.Add(CopyControl(*control));
        data.Forms.Add(std::move(form));
    }
}

// Records of the first person copied until the project holds kRecords records in all.
void AddRecords(TTemplateData& data) {
    // The total counts records in every table, so kRecords is a target for the whole project. With
    // 40 records already present, 1,960 person records are appended.
    int total = 0;
    for (const auto& table : data.Tables)
        total += table->RecordSet.RecordCount();
    TMemDataSet& persons = data.Tables.Find("T_XM_PERSON")->RecordSet;
    persons.First();
    std::vector<std::string> values;
    // Values are taken from field 2 onward of the first person record, and every appended copy
    // repeats them.
    for (int f = 2; f < persons.FieldCount(); ++f)
        values.push_back(persons.Fields(f).AsString());
    for (int n = total; n < kRecords; ++n) {
        persons.Append();
        for (int f = 2; f < persons.FieldCount(); ++f)
            persons.Fields(f).SetAsString(values[static_cast<std::size_t>(f - 2)]);
        // WCR_SORT continues from the project-wide total: with 40 existing records the first copy
        // gets 41.
        persons.FieldByName("WCR_SORT").SetAsString(std::to_string(n + 1));
        persons.Post();
    }
}

struct TBenchProject {
    // The sample project is copied into a random work folder, and the destructor deletes that
    // whole tree.
    TBenchProject() : Work(CreateRandomWorkFolder()) {
        std::filesystem::copy(test::SharedSamples() / "award3" / "project", Work, fs::copy_options::recursive);
    }
    ~TBenchProject() { DeleteFolderTree(Work); }
    // Each call reloads the project from disk and adds the forms and records in memory only, so
    // nothing written back to the folder grows between rounds.
    std::unique_ptr<TTemplateAWards> Load() const {
        auto awards = TBuildMain().LoadProject(Work / "", "");
        AddForms(awards->Items(0));
        AddRecords(awards->Items(0));
        return awards;
    }
    fs::path Work;
};

// The inputs are set before LoadEditor runs, and the editor takes the same size in both
// benchmarks.
std::unique_ptr<TFrmXmEdit> MakeEditor(TScriptEngine& engine, const TBenchProject& project) {
    auto editor = std::make_unique<TFrmXmEdit>(engine, MakeDocumentFrame);
    editor->Inputs.ProjectFolder = project.Work / "3" / "";
    editor->Inputs.LocalMode = true;
    editor->Inputs.AskNo = "20241036030027";
    editor->Inputs.XMYear = "2024";
    editor->resize(1180, 760);
    return editor;
}

// Loading the enlarged project and creating the script engine are paused. The timed part is
// building the editor, its tree, loading the award and the painting forced by grab().
void BM_OpenToFirstPaintedForm(benchmark::State& state) {
    TBenchProject project;
    for (auto _ : state) {
        state.PauseTiming();
        auto awards = project.Load();
        TScriptEngine engine;
        state.ResumeTiming();
        auto editor = MakeEditor(engine, project);
        editor->CreateTree();
        editor->LoadEditor(&awards->Items(0), "", awards.get());
        benchmark::DoNotOptimize(editor->grab());
        state.PauseTiming();
        editor.reset();
        awards.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenToFirstPaintedForm)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SwitchForm(benchmark::State& state) {
    TBenchProject project;
    auto awards = project.Load();
    TScriptEngine engine;
    auto editor = MakeEditor(engine, project);
    editor->CreateTree();
    editor->LoadEditor(&awards->Items(0), "", awards.get());
    editor->show();
    std::vector<QTreeWidgetItem*> nodes;
    // The iterator walks every item in the tree, children included, so the switches cycle over all
    // nodes rather than only the top level.
    for (QTreeWidgetItemIterator it(editor->FormTree()); *it; ++it)
        nodes.push_back(*it);
    std::size_t next = 0;
    for (auto _ : state) {
        // next++ % size wraps around: with 61 nodes, the 62nd round selects the first node again.
        // processEvents lets queued painting and other work of the switch count in the time.
        editor->SelectForm(nodes[next++ % nodes.size()]);
        QApplication::processEvents();
    }
    state.counters["forms"] = static_cast<double>(nodes.size());
}
BENCHMARK(BM_SwitchForm)->Unit(benchmark::kMillisecond);

} // namespace
