// Every procedure of the sample template's Event.xml compiles in the program the editor assembles
// for each form (its events, then "begin"/"end."), with stub objects under the names the scripts use;
// the generated events program hooks them, and hooked events run.
#include "script_test_util.h"

#include "base/text.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>

namespace vorax::test {
namespace {

using testing::HasSubstr;

// One Event element of Event.xml. Source holds the procedure text from its TableSource attribute.
// FormName picks the form programs that include it; "TemplateEditForm" puts it in every form.
struct TEventDef {
    std::string ControlName, OnEvent, EventName, Source, FormName;
};

// A stub with named values: controls keep Text/Caption/Enabled, the editor its Hint.
class TStubObject : public TScriptObject {
public:
    using TScriptObject::TScriptObject;
    // operator[] on a key that is not set inserts a default TValue, so reading a property that was
    // never written does not fail.
    std::map<std::string, TValue> Values;
};

// A one-record stand-in for a dataset: FieldByName gives a field object over the record.
class TStubDataSet : public TScriptObject {
public:
    using TScriptObject::TScriptObject;
    // Keys are upper-case field names, because FieldByName upper-cases its argument. Empty and
    // AtEnd start true, as for an empty dataset before Append.
    std::map<std::string, TValue> Record;
    bool Empty = true, AtEnd = true;
};

class TStubField : public TScriptObject {
public:
    // The field holds a shared_ptr to its dataset, so the dataset stays alive as long as any field
    // a script keeps. Name is the key into the dataset's Record.
    TStubField(const TScriptClass* cls, std::shared_ptr<TStubDataSet> owner, std::string name)
        : TScriptObject(cls), Owner(std::move(owner)), Name(std::move(name)) {}
    std::shared_ptr<TStubDataSet> Owner;
    std::string Name;
};

// A parse failure is only an EXPECT, so the test goes on with an empty document and the loops over
// it find nothing.
pugi::xml_document LoadXml(const std::filesystem::path& file) {
    pugi::xml_document doc;
    // Bytes pass through as they are (GBK); character references become their characters.
    auto result = doc.load_file(file.c_str(), pugi::parse_default & ~pugi::parse_wconv_attribute, pugi::encoding_utf8);
    EXPECT_TRUE(result) << file << ": " << result.description();
    return doc;
}

class EventXmlTest : public testing::TestWithParam<std::string> {
protected:
    // Reads the sample template for the parameter from SharedSamples()/award3/<param>/3. Only
    // Event.xml has to exist there; without it the test is skipped.
    void SetUp() override {
        std::filesystem::path folder = SharedSamples() / "award3" / GetParam() / "3";
        if (!std::filesystem::exists(folder / "Event.xml"))
            GTEST_SKIP() << "sample template not found at " << folder;
        pugi::xml_document eventXml = LoadXml(folder / "Event.xml"), tableXml = LoadXml(folder / "DataTable.xml"),
                           codeXml = LoadXml(folder / "CodeData.xml"), controlXml = LoadXml(folder / "DataControl.xml");
        for (auto e : eventXml.child("Events").children("Event"))
            Events.push_back({e.attribute("ControlName").value(), e.attribute("OnEvent").value(),
                              e.attribute("EventName").value(), e.attribute("TableSource").value(),
                              e.attribute("FormName").value()});
        for (auto t : tableXml.child("DataTable").children("Table"))
            Tables.push_back(t.attribute("TableName").value());
        // Code names go into Tables too, so Assemble gives every code table a dataset stub under
        // its name as well.
        for (auto c : codeXml.first_child().children("Code"))
            Tables.push_back(c.attribute("CodeName").value());
        // Builds, for each form, pairs of (property Name, element name of the control). Assemble
        // later uses the element name as the class name.
        for (auto form : controlXml.child("DataControl").children("Form"))
            for (auto control : form.children())
                for (auto p : control.children("Property")) {
                    std::string name = p.attribute("Name").value();
                    // The check ignores case, so "dbXM_NAME" gives prefix "DB" and is kept. substr
                    // on a name shorter than two characters returns the whole name.
                    std::string prefix = UpperAscii(name.substr(0, 2));
                    if (prefix == "DB" || prefix == "CX")
                        Controls[form.attribute("FormName").value()].emplace_back(name, control.name());
                }
        RegisterClasses();
    }

    void RegisterClasses() {
        // The getter and the setter share the same Values slot under key. The key is captured by
        // value as a std::string.
        auto valueProperty = [](TScriptClass& cls, const char* name) {
            std::string key = name;
            cls.AddProperty(name, [key](TScriptObject& o) { return static_cast<TStubObject&>(o).Values[key]; },
                            [key](TScriptObject& o, const TValue& v) { static_cast<TStubObject&>(o).Values[key] = v; });
        };
        // Assemble registers every unknown control class under TWinControl, so those classes
        // inherit these properties and events.
        TScriptClass& control = Engine.AddClass("TWinControl", "TComponent");
        for (const char* p : {"Text", "Caption", "Enabled", "Visible", "Hint", "EditValue", "Value"})
            valueProperty(control, p);
        for (const char* e : {"OnExit", "OnEditing", "OnFocusChanged", "OnClick", "OnChange"})
            control.AddEvent(e);
        Engine.AddClass("TForm", "TWinControl");
        TScriptClass& editor = Engine.AddClass("TFrmXmEdit", "TForm");
        for (const char* e : {"OnCheckBefore", "OnCheckAfter", "OnEditBefore", "OnEditAfter", "OnAddBefore",
                              "OnDeleteBefore", "OnWriteDocBefore", "OnWriteDocAfter", "OnPassDocBefore",
                              "OnPassDocAfter", "OnSaveBefore", "OnSaveAfter", "OnLoadBefore", "OnLoadAfter"})
            editor.AddEvent(e);

        TScriptClass& field = Engine.AddClass("TField", "TObject");
        // Returns a reference into the owner's Record, so the setter writes through it. A read of
        // an unset name inserts an empty value.
        auto fieldValue = [](TScriptObject& o) -> TValue& {
            auto& f = static_cast<TStubField&>(o);
            return f.Owner->Record[f.Name];
        };
        // All five properties map to one slot, so AsString and AsInteger read the same TValue.
        for (const char* p : {"AsString", "AsInteger", "AsFloat", "AsDateTime", "Value"})
            field.AddProperty(p, [fieldValue](TScriptObject& o) { return fieldValue(o); },
                              [fieldValue](TScriptObject& o, const TValue& v) { fieldValue(o) = v; });
        TScriptClass& dataSet = Engine.AddClass("TdxMemData", "TDataSet");
        auto stub = [](TScriptObject& o) -> TStubDataSet& { return static_cast<TStubDataSet&>(o); };
        // The field name is upper-cased, so FieldByName('xm_name') and a test's Record["XM_NAME"]
        // reach the same entry. shared_from_this gives the field the shared_ptr it keeps to its
        // dataset.
        dataSet.AddMethod("FieldByName", [&field](TCallContext&, TScriptObject& o, std::span<TValue> a) {
            auto ds = std::static_pointer_cast<TStubDataSet>(o.shared_from_this());
            return TValue(TObjectRef(std::make_shared<TStubField>(&field, ds, UpperAscii(a[0].AsString()))));
        }, 1, 1);
        dataSet.AddProperty("IsEmpty", [stub](TScriptObject& o) { return TValue(stub(o).Empty); });
        dataSet.AddProperty("Eof", [stub](TScriptObject& o) { return TValue(stub(o).AtEnd); });
        dataSet.AddProperty("RecordCount", [stub](TScriptObject& o) { return TValue(stub(o).Empty ? 0 : 1); });
        // Only Append changes Empty, and each method then sets AtEnd again. Example: Append makes
        // Empty false and AtEnd false, Next makes AtEnd true, and First makes it false again.
        for (const char* m : {"Append", "Edit", "Post", "First", "Next", "Cancel"})
            dataSet.AddMethod(m, [stub, m = std::string(m)](TCallContext&, TScriptObject& o, std::span<TValue>) {
                auto& ds = stub(o);
                if (m == "Append")
                    ds.Empty = false;
                ds.AtEnd = m == "Next" || ds.Empty;
                return TValue();
            });
    }

    // The code program of one form, as the editor assembles it.
    void Assemble(TScriptProgram& code, const std::string& formName) {
        // The same program object is reused for every form, so it is cleared before the new source
        // and objects go in.
        code.Clear();
        std::string source;
        // Takes the form's own events and every TemplateEditForm event, in Event.xml order, one
        // per CRLF line. The empty main block then makes the source a complete program.
        for (const auto& e : Events)
            if (e.FormName == formName || e.FormName == "TemplateEditForm")
                source += e.Source + "\r\n";
        code.SetSource(source + "\r\nbegin\r\nend.");
        // Self, the datasets and the controls are made new for each form. The maps are replaced
        // too, so the tests reach the objects of the form assembled last.
        Self = std::make_shared<TStubObject>(Engine.FindClass("TFrmXmEdit"));
        code.AddObject("Self", Self);
        DataSets.clear();
        for (const auto& t : Tables) {
            auto ds = std::make_shared<TStubDataSet>(Engine.FindClass("TdxMemData"));
            DataSets[t] = ds;
            code.AddObject(t, ds);
        }
        ControlObjects.clear();
        // Controls[formName] inserts an empty list for a form that has no controls.
        for (const auto& [name, className] : Controls[formName]) {
            TScriptClass* cls = Engine.FindClass(className);
            // A control's class is named by its XML element. A class the engine already has is
            // reused; any other is added as a TWinControl descendant.
            if (!cls)
                cls = &Engine.AddClass(className, "TWinControl");
            auto object = std::make_shared<TStubObject>(cls);
            ControlObjects[name] = object;
            code.AddObject(name, object);
        }
        code.AddStringListClass("EventStringlist");
        // These are the host variables the scripts read. award is declared integer but given the
        // string "3"; the host variable test shows such a value converts when IntToStr(award) is
        // called.
        code.AddVariable("Curtable", "string", TValue(formName));
        code.AddVariable("str", "string", TValue("3"));
        code.AddVariable("year", "INTEGER", TValue(2024));
        code.AddVariable("award", "integer", TValue("3"));
        code.AddVariable("theUnit", "string", TValue("1036"));
        code.AddVariable("theAskNo", "string", TValue("20241036030027"));
        code.AddVariable("JZ_AWARDNAME", "string", TValue(Gbk("省科学技术进步奖")));
    }

    // Builds one assignment per event. An event of the form hooks its named control; for example
    // ControlName dbXM_NAME, OnEvent OnExit and EventName NameExit give
    // "dbXM_NAME.OnExit:=@NameExit;". A TemplateEditForm event hooks self instead. The names
    // resolve only when this is compiled under the code program as parent.
    std::string EventsSource(const std::string& formName) const {
        std::string source = "begin\r\n";
        for (const auto& e : Events) {
            if (e.FormName == formName)
                source += e.ControlName + "." + e.OnEvent + ":=@" + e.EventName + ";\r\n";
            else if (e.FormName == "TemplateEditForm")
                source += "self." + e.OnEvent + ":=@" + e.EventName + ";\r\n";
        }
        return source + "end.";
    }

    TScriptEngine Engine;
    std::vector<TEventDef> Events;
    std::vector<std::string> Tables;
    // Keyed by form name; each entry lists (control name, class name) pairs.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> Controls;
    std::shared_ptr<TStubObject> Self;
    std::map<std::string, std::shared_ptr<TStubDataSet>> DataSets;
    std::map<std::string, std::shared_ptr<TStubObject>> ControlObjects;
};

TEST_P(EventXmlTest, EveryFormsProgramCompilesAndHooksItsEvents) {
    // At least ten events shows that Event.xml was read and parsed.
    ASSERT_GE(Events.size(), 10u);
    TScriptProgram code(Engine);
    // code is the parent of events, so @EventName in the events program resolves to procedures
    // compiled in code.
    TScriptProgram events(Engine, code);
    std::set<std::string> compiledProcedures;
    for (const auto& [formName, controls] : Controls) {
        if (formName != UpperAscii(formName))
            continue; // the editor hooks only forms whose name is written in upper case
        Assemble(code, formName);
        ASSERT_TRUE(code.Compile()) << formName << " " << code.Error().Position() << " " << Utf8(code.Error().Message);
        ASSERT_TRUE(code.Run()) << Utf8(code.Error().Message);
        // code was rebuilt for this form, so events is cleared and given code as parent again
        // before new hooks compile.
        events.Clear();
        events.SetParent(code);
        events.SetSource(EventsSource(formName));
        ASSERT_TRUE(events.Compile()) << formName << " " << events.Error().Position() << " " << Utf8(events.Error().Message);
        ASSERT_TRUE(events.Run()) << formName << " " << Utf8(events.Error().Message);
        // Collects every procedure compiled for any form; the check after the loop uses this set.
        for (const auto& e : Events)
            if (code.ProcedureValue(e.EventName).Kind() == TValue::Procedure)
                compiledProcedures.insert(e.EventName);
        for (const auto& e : Events) {
            if (e.FormName == formName) {
                // Event names are looked up in lower case. at() throws, and the test fails, if
                // Event.xml names a control that DataControl.xml does not list for the form.
                EXPECT_EQ(ControlObjects.at(e.ControlName)->Event(LowerAscii(e.OnEvent)).Kind(), TValue::Procedure)
                    << e.ControlName << "." << e.OnEvent;
            }
        }
    }
    // Each event of an upper-case form, and each TemplateEditForm event, must have compiled in at
    // least one form program. Mixed-case forms are never assembled, so their events are not
    // checked.
    for (const auto& e : Events) {
        if (e.FormName == UpperAscii(e.FormName) || e.FormName == "TemplateEditForm") {
            EXPECT_TRUE(compiledProcedures.count(e.EventName)) << e.EventName;
        }
    }
}

TEST_P(EventXmlTest, HookedTemplateProceduresRunAgainstTheStubs) {
    // Captures the dialogs the scripts raise, so the test can count them and read their text.
    TScopedScriptedUi ui;
    TScriptProgram code(Engine);
    TScriptProgram events(Engine, code);
    Assemble(code, "T_XM_BASEINFO");
    ASSERT_TRUE(code.Compile() && code.Run()) << Utf8(code.Error().Message);
    events.SetSource(EventsSource("T_XM_BASEINFO"));
    ASSERT_TRUE(events.Compile() && events.Run()) << Utf8(events.Error().Message);

    // 36 Chinese characters are 72 GBK bytes: over the limit of 70.
    std::string name;
    for (int i = 0; i < 36; ++i)
        name += Gbk("测");
    ControlObjects.at("dbXM_NAME")->Values["Text"] = TValue(name);
    TScriptError error;
    // The control itself is the sender. A true result means the hooked OnExit handler ran to its
    // end.
    EXPECT_TRUE(ControlObjects.at("dbXM_NAME")->Fire(Engine, "OnExit", {TValue(TObjectRef(ControlObjects.at("dbXM_NAME")))}, &error))
        << Utf8(error.Message);
    // Exactly one dialog: the length warning.
    ASSERT_EQ(ui.Interactions().size(), 1u);
    EXPECT_THAT(Utf8(ui.Interactions()[0].Message.Text), HasSubstr("现为72个字符"));

    // OnSaveBefore refuses a name with an angle bracket through Self.Hint.
    auto& baseInfo = *DataSets.at("T_XM_BASEINFO");
    // With Empty false, IsEmpty is false and RecordCount is 1. The value is stored under the
    // upper-case name that FieldByName looks up.
    baseInfo.Empty = false;
    baseInfo.Record["XM_NAME"] = TValue("a<b");
    // OnSaveBefore is fired with a nil sender.
    EXPECT_TRUE(Self->Fire(Engine, "OnSaveBefore", {TValue(TObjectRef())}, &error)) << Utf8(error.Message);
    EXPECT_EQ(Utf8(Self->Values["Hint"].AsString()), "项目名称含有特殊字符");
}

// Runs every test against two sample folders, template and project.
INSTANTIATE_TEST_SUITE_P(Samples, EventXmlTest, testing::Values("template", "project"));

} // namespace
} // namespace vorax::test
