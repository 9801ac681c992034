/*
 * Collects the named objects a form's code program sees: the data tables, the code tables and the
 * script-visible controls. Record sets are wrapped with their members only when withRecords is
 * set; otherwise bare TdxMemData objects stand for them, which are enough to compile. Unknown
 * control classes are registered on first use.
 */
#include "scripthost/script_names.h"

#include "base/text.h"
#include "model/template_data.h"
#include "scripthost/record_set_script.h"

namespace vorax {

namespace {

// An object of a registered class (the class is made, without members, when unknown).
TObjectRef ObjectOf(TScriptEngine& engine, const std::string& className, const char* ancestor) {
    TScriptClass* cls = engine.FindClass(className);
    // An unknown class is registered with the given ancestor, so later lookups reuse that same
    // class.
    if (!cls)
        cls = &engine.AddClass(className, ancestor);
    return std::make_shared<TScriptObject>(cls);
}

bool SeenByScripts(const std::string& controlName) {
    const std::string lower = LowerAscii(controlName);
    // The prefix test works on the lower-cased name, so "DBEdit1" and "cxMemo1" both pass.
    return StartsWith(lower, "db") || StartsWith(lower, "cx");
}

} // namespace

TScriptNames FormScriptNames(TTemplateData& data, const TTemplateForm* form, TScriptEngine& engine, bool withRecords) {
    RegisterFormClasses(engine);
    auto records = [&](TMemDataSet* set) {
        // Without withRecords, or with a null record set, the object is a plain TdxMemData
        // instance that RegisterFormClasses guaranteed exists.
        return withRecords && set ? RecordSetScriptObject(engine, *set) : ObjectOf(engine, "TdxMemData", "TDataSet");
    };
    TScriptNames names;
    for (const auto& entry : data.DataSets)
        if (entry->Table)
            names.Objects.emplace_back(entry->TableName, records(entry->RecordSet));
    for (const auto& code : data.Codes)
        names.Objects.emplace_back(code->CodeName, records(&code->RecordSet));
    if (form)
        for (const auto& control : form->Controls)
            if (SeenByScripts(control->Name))
                names.Objects.emplace_back(control->Name, ObjectOf(engine, control->ControlClass, "TWinControl"));
    // Only the award fields are filled here; AskNo, Year and UnitCode stay empty for the caller to
    // set.
    names.AwardName = data.Info.AwardName;
    names.AwardCaption = data.Info.AwardCaption;
    return names;
}

} // namespace vorax
