/*
 * Exposes TMemDataSet records and their fields to scripts through the classes TdxMemData and
 * TField. The script objects hold references to the record set or field, so the data must outlive
 * them. RecordSetClass adds its members, once, to the TdxMemData class that RegisterFormClasses
 * creates. FieldByName builds a new TField object on each call. Property setters, FieldByName and
 * the record actions run inside Guarded, which turns library exceptions into catchable
 * EDatabaseError script errors.
 */
#include "scripthost/record_set_script.h"

#include "base/memdata.h"
#include "script/script_engine.h"
#include "script/script_error.h"
#include "scripthost/editor_scripts.h"

namespace vorax {

namespace {

class TRecordSetObject : public TScriptObject {
public:
    TRecordSetObject(const TScriptClass* cls, TMemDataSet& records) : TScriptObject(cls), Records(records) {}
    // A reference to records owned elsewhere; the object neither copies nor owns them.
    TMemDataSet& Records;
};

class TFieldObject : public TScriptObject {
public:
    TFieldObject(const TScriptClass* cls, TMemField& field) : TScriptObject(cls), Field(field) {}
    TMemField& Field;
};

TMemDataSet& RecordsOf(TScriptObject& self) {
    // Assumes self was created as a TRecordSetObject, as RecordSetScriptObject creates it. FieldOf
    // makes the same assumption for TFieldObject.
    return static_cast<TRecordSetObject&>(self).Records;
}

TMemField& FieldOf(TScriptObject& self) {
    return static_cast<TFieldObject&>(self).Field;
}

// Record set failures become script exceptions that `try ... except` can catch.
template <typename F> TValue Guarded(F body) {
    try {
        return body();
    } catch (const TScriptRuntimeError&) {
        throw;
    } catch (const std::exception& e) {
        throw TScriptRuntimeError(e.what(), "EDatabaseError");
    }
}

void AddAction(TScriptClass& cls, const char* name, void (TMemDataSet::*action)()) {
    // The member-function pointer is captured by value, so one lambda shape serves every action.
    // Each action returns an empty value.
    cls.AddMethod(name, [action](TCallContext&, TScriptObject& self, std::span<TValue>) {
        return Guarded([&] {
            (RecordsOf(self).*action)();
            return TValue();
        });
    });
}

TScriptClass& FieldClass(TScriptEngine& engine) {
    // The class is returned if it already exists, so its properties are added only once.
    if (TScriptClass* existing = engine.FindClass("TField"))
        return *existing;
    TScriptClass& cls = engine.AddClass("TField", "TObject");
    cls.AddProperty(
        "AsString", [](TScriptObject& self) { return TValue(FieldOf(self).AsString()); },
        [](TScriptObject& self, const TValue& v) {
            Guarded([&] {
                FieldOf(self).SetAsString(v.AsString());
                return TValue();
            });
        });
    cls.AddProperty(
        "AsInteger", [](TScriptObject& self) { return TValue(static_cast<int>(FieldOf(self).AsInteger())); },
        [](TScriptObject& self, const TValue& v) {
            Guarded([&] {
                FieldOf(self).SetAsInteger(static_cast<std::int32_t>(v.AsInteger()));
                return TValue();
            });
        });
    cls.AddProperty(
        "AsFloat", [](TScriptObject& self) { return TValue(FieldOf(self).AsFloat()); },
        [](TScriptObject& self, const TValue& v) {
            Guarded([&] {
                FieldOf(self).SetAsFloat(v.AsFloat());
                return TValue();
            });
        });
    cls.AddProperty(
        "AsDateTime", [](TScriptObject& self) { return TValue(FieldOf(self).AsDateTime()); },
        [](TScriptObject& self, const TValue& v) {
            Guarded([&] {
                // A date is written from the value's AsFloat.
                FieldOf(self).SetAsDateTime(v.AsFloat());
                return TValue();
            });
        });
    cls.AddProperty(
        "Value",
        [](TScriptObject& self) { return FieldOf(self).IsNull() ? TValue(TNull{}) : TValue(FieldOf(self).AsString()); },
        [](TScriptObject& self, const TValue& v) {
            Guarded([&] {
                v.Kind() == TValue::Null ? FieldOf(self).Clear() : FieldOf(self).SetAsString(v.AsString());
                return TValue();
            });
        });
    // IsNull is read-only: it has no setter.
    cls.AddProperty("IsNull", [](TScriptObject& self) { return TValue(FieldOf(self).IsNull()); });
    return cls;
}

const char* StateName(TDataSetState state) {
    switch (state) {
    case TDataSetState::Inactive:
        return "dsInactive";
    case TDataSetState::Browse:
        return "dsBrowse";
    case TDataSetState::Edit:
        return "dsEdit";
    case TDataSetState::Insert:
        return "dsInsert";
    }
    // A state outside the four listed cases falls back to "dsInactive".
    return "dsInactive";
}

TScriptClass& RecordSetClass(TScriptEngine& engine) {
    // Makes sure TdxMemData exists, since the next line dereferences the lookup unchecked.
    RegisterFormClasses(engine);
    TScriptClass& cls = *engine.FindClass("TdxMemData");
    // FieldByName is added first, so finding it under its lower-case name means every member below
    // is already present.
    if (cls.FindMember("fieldbyname"))
        return cls;
    TScriptClass& field = FieldClass(engine);
    cls.AddMethod(
        "FieldByName",
        [&field](TCallContext&, TScriptObject& self, std::span<TValue> args) {
            return Guarded([&] {
                // args[0] is read unchecked, relying on the argument bounds 1, 1 given after the
                // lambda.
                return TValue(TObjectRef(
                    std::make_shared<TFieldObject>(&field, RecordsOf(self).FieldByName(args[0].AsString()))));
            });
        },
        1, 1);
    AddAction(cls, "Edit", &TMemDataSet::Edit);
    AddAction(cls, "Append", &TMemDataSet::Append);
    AddAction(cls, "Insert", &TMemDataSet::Insert);
    AddAction(cls, "Post", &TMemDataSet::Post);
    AddAction(cls, "Cancel", &TMemDataSet::Cancel);
    AddAction(cls, "Delete", &TMemDataSet::Delete);
    AddAction(cls, "First", &TMemDataSet::First);
    AddAction(cls, "Next", &TMemDataSet::Next);
    AddAction(cls, "Prior", &TMemDataSet::Prior);
    AddAction(cls, "Last", &TMemDataSet::Last);
    // Eof, Bof, IsEmpty and RecordCount are read-only and are not wrapped in Guarded.
    cls.AddProperty("Eof", [](TScriptObject& self) { return TValue(RecordsOf(self).Eof()); });
    cls.AddProperty("Bof", [](TScriptObject& self) { return TValue(RecordsOf(self).Bof()); });
    cls.AddProperty("IsEmpty", [](TScriptObject& self) { return TValue(RecordsOf(self).IsEmpty()); });
    cls.AddProperty("RecordCount", [](TScriptObject& self) { return TValue(RecordsOf(self).RecordCount()); });
    cls.AddProperty(
        "RecNo", [](TScriptObject& self) { return TValue(RecordsOf(self).RecNo()); },
        [](TScriptObject& self, const TValue& v) { RecordsOf(self).SetRecNo(static_cast<int>(v.AsInteger())); });
    cls.AddProperty("State", [](TScriptObject& self) { return TValue(StateName(RecordsOf(self).State())); });
    cls.AddMethod(
        "Locate",
        [](TCallContext&, TScriptObject& self, std::span<TValue> args) {
            // The last parameter is true whenever a third argument is present, whatever its value.
            // So Locate('A', 'x', False) still passes true.
            return TValue(RecordsOf(self).Locate(args[0].AsString(), args[1].AsString(), args.size() > 2));
        },
        2, 3);
    return cls;
}

} // namespace

TObjectRef RecordSetScriptObject(TScriptEngine& engine, TMemDataSet& records) {
    // Each call creates a new script object over the same records.
    return std::make_shared<TRecordSetObject>(&RecordSetClass(engine), records);
}

} // namespace vorax
