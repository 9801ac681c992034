// Every procedure of a template's Event.xml, read by the model's reader, compiles in the program the
// editor assembles for its form and is hooked to its control or to the editor, with the project's real
// record sets behind the script names; and a hooked procedure runs on them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "base/text.h"
#include "model/analyze_template_data.h"
#include "model/save_template_data.h"
#include "scripthost/editor_scripts.h"
#include "scripthost/script_names.h"
#include "scripthost/script_sources.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

namespace vorax {
namespace {

// One sample to run the suite on: Name becomes the test-name suffix through the generator below,
// and Folder is the template or project folder whose project file is loaded.
struct TTemplateSample {
    const char* Name;
    std::filesystem::path Folder;
};

// Each instance loads one sample's project file and keeps the script engine and a recording UI for
// the length of one test.
class EventXmlTest : public testing::TestWithParam<TTemplateSample> {
protected:
    // A sample that is not on disk skips the test rather than failing it. A loaded sample must
    // hold exactly one template with at least one event, because Data() and both tests depend on
    // that.
    void SetUp() override {
        const std::filesystem::path& folder = GetParam().Folder;
        if (!std::filesystem::exists(ProjectFilePath(folder)))
            GTEST_SKIP() << "sample not found at " << folder;
        // The loaded collection is owned here, so the template that Data() returns lives as long
        // as the fixture.
        Awards = TAnalyzeTemplateData::LoadProjectFile(ProjectFilePath(folder), folder, "");
        ASSERT_EQ(Awards->Count(), 1);
        ASSERT_FALSE(Data().Events.Empty());
    }

    // Returns the single template, so it is only valid once SetUp's count assertion has passed.
    TTemplateData& Data() { return Awards->Items(0); }

    // Finds the object by a case-insensitive linear scan and returns nullptr when no name matches.
    // The pointer stays owned by names, so it must not outlive that set.
    static const TScriptObject* NamedObject(const TScriptNames& names, const std::string& name) {
        for (const auto& [objectName, object] : names.Objects)
            if (SameText(objectName, name))
                return object.get();
        return nullptr;
    }

    // Records every dialog the scripts would show; the first test expects none at all.
    test::TScopedScriptedUi Ui;
    std::unique_ptr<TTemplateAWards> Awards;
    // Shared by the TEditorScripts built in the test, which assembles each form's program in this
    // engine.
    TScriptEngine Engine;
};

// For each form, assembles that form's program and then goes over every event. Any procedure that
// compiles is noted, and events aimed at this form or at the editor are checked for a hook.
// Because the compiled set grows across forms, an event only has to compile in at least one form's
// program.
TEST_P(EventXmlTest, EveryProcedureCompilesInItsFormsProgramAndIsHooked) {
    TEditorScripts scripts(Engine, Data());
    std::set<std::string> compiled;
    for (const auto& form : Data().Forms) {
        // Event records name their form in upper case, so each form's name is converted before it
        // is compared with them.
        const std::string upper = UpperAscii(form->FormName);
        // The script names are built per form, so the control looked up for an event comes from
        // the form being assembled.
        const TScriptNames names = FormScriptNames(Data(), form.get(), Engine, true);
        ASSERT_TRUE(scripts.AssembleScripts(upper, form->FormName, names)) << Utf8(form->FormName);
        for (const auto& event : Data().Events) {
            // The procedure is looked up in the program just assembled; when the procedure is
            // absent from that program, the lookup yields a value whose kind is not Procedure, and
            // no entry is added.
            if (scripts.CodeScript().ProcedureValue(event->EventName).Kind() == TValue::Procedure)
                compiled.insert(event->EventName);
            // Editor events hook onto the editor object, and this form's events hook onto their
            // named control. Any other event has no target while this form is checked.
            const TScriptObject* target = event->FormName == kEditorFormName ? &scripts.Editor()
                                          : event->FormName == upper         ? NamedObject(names, event->ControlName)
                                                                             : nullptr;
            if (event->FormName == upper || event->FormName == kEditorFormName) {
                ASSERT_NE(target, nullptr) << event->ControlName << " on " << Utf8(upper);
                // The handler slot is looked up by the lower-cased event name, for example an
                // OnEvent of "OnClick" is read as "onclick".
                EXPECT_EQ(target->Event(LowerAscii(event->OnEvent)).Kind(), TValue::Procedure)
                    << event->ControlName << "." << event->OnEvent;
            }
        }
    }
    // Events for forms the template lacks are exempt. Every other event must have compiled in some
    // form's program.
    for (const auto& event : Data().Events)
        if (Data().Forms.Find(event->FormName) || event->FormName == kEditorFormName) {
            EXPECT_TRUE(compiled.count(event->EventName)) << event->EventName;
        }
    // The streamed text is built only when the expectation fails, that is when at least one
    // interaction exists, so element 0 is there to read.
    EXPECT_TRUE(Ui.Interactions().empty()) << Utf8(Ui.Interactions()[0].Message.Text);
}

// Changes the first record's name field to one with an angle bracket, then fires the save-before
// event. The test expects one dialog and the hint text the sample's script sets.
TEST(EventXmlRunTest, SaveBeforeRefusesANameWithAnAngleBracketThroughHint) {
    const std::filesystem::path folder = test::SharedSamples() / "award3" / "project";
    if (!std::filesystem::exists(ProjectFilePath(folder)))
        GTEST_SKIP() << "sample not found at " << folder;
    test::TScopedScriptedUi ui;
    auto awards = TAnalyzeTemplateData::LoadProjectFile(ProjectFilePath(folder), folder, "");
    TTemplateData& data = awards->Items(0);
    TScriptEngine engine;
    TEditorScripts scripts(engine, data);
    const TTemplateForm* form = data.Forms.Find("T_XM_BASEINFO");
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(scripts.AssembleScripts("T_XM_BASEINFO", form->FormName, FormScriptNames(data, form, engine, true)));

    // The record set named after the form feeds the script names; Find's result is dereferenced
    // without a check.
    TMemDataSet& records = *data.DataSets.Find("T_XM_BASEINFO")->RecordSet;
    records.Open();
    records.First();
    ASSERT_FALSE(records.Eof());
    // Edit, set, Post puts the new value into the record set the script reads, before the event
    // runs.
    records.Edit();
    records.FieldByName("XM_NAME").SetAsString("a<b");
    records.Post();
    // Fire returns whether a hooked procedure ran; the script's refusal shows up only in Hint and
    // in the recorded dialog.
    EXPECT_TRUE(scripts.Fire("OnSaveBefore"));
    EXPECT_EQ(Utf8(scripts.Hint()), "项目名称含有特殊字符");
    ASSERT_EQ(ui.Interactions().size(), 1u);
    EXPECT_THAT(Utf8(ui.Interactions()[0].Message.Text), testing::HasSubstr("尖括号"));
}

// Runs the whole suite over the template and project folders of two samples. The lambda turns each
// Name into the instance's test-name suffix.
INSTANTIATE_TEST_SUITE_P(
    Samples, EventXmlTest,
    testing::Values(TTemplateSample{"award3_template", test::SharedSamples() / "award3" / "template"},
                    TTemplateSample{"award3_project", test::SharedSamples() / "award3" / "project"},
                    TTemplateSample{"demo_template", test::Demo() / "template"},
                    TTemplateSample{"demo_project", test::Demo() / "project"}),
    [](const testing::TestParamInfo<TTemplateSample>& info) { return info.param.Name; });

} // namespace
} // namespace vorax
