/*
 * Registers with a TScriptEngine the named constants, enumeration types and Application object
 * that form scripts use. Tables of name and number pairs go to AddConst. The members of an
 * enumeration get consecutive ordinals from 0. Set types are registered as Variant and plain
 * enumerations as Integer. AddApplication runs last, and the TApplication class it creates is what
 * tells a later call that registration already happened.
 */
#include "forms/script_constants.h"

#include <QCoreApplication>

#include <initializer_list>
#include <string>

#include "forms/property_converters.h"
#include "script/script_engine.h"
#include "ui/qt_text.h"

namespace vorax {

namespace {

struct TNamedNumber {
    const char* Name;
    int Number;
};

// Virtual-key numbers under their Windows names; the numpad and function keys are generated in
// AddKeys rather than listed.
const TNamedNumber kVirtualKeys[] = {
    {"VK_RBUTTON", 0x02},  {"VK_CANCEL", 0x03},  {"VK_MBUTTON", 0x04},  {"VK_BACK", 0x08},    {"VK_TAB", 0x09},
    {"VK_CLEAR", 0x0C},    {"VK_RETURN", 0x0D},  {"VK_SHIFT", 0x10},    {"VK_CONTROL", 0x11}, {"VK_MENU", 0x12},
    {"VK_PAUSE", 0x13},    {"VK_CAPITAL", 0x14}, {"VK_ESCAPE", 0x1B},   {"VK_SPACE", 0x20},   {"VK_PRIOR", 0x21},
    {"VK_NEXT", 0x22},     {"VK_END", 0x23},     {"VK_HOME", 0x24},     {"VK_LEFT", 0x25},    {"VK_UP", 0x26},
    {"VK_RIGHT", 0x27},    {"VK_DOWN", 0x28},    {"VK_SELECT", 0x29},   {"VK_PRINT", 0x2A},   {"VK_EXECUTE", 0x2B},
    {"VK_SNAPSHOT", 0x2C}, {"VK_INSERT", 0x2D},  {"VK_DELETE", 0x2E},   {"VK_HELP", 0x2F},    {"VK_LWIN", 0x5B},
    {"VK_RWIN", 0x5C},     {"VK_APPS", 0x5D},    {"VK_MULTIPLY", 0x6A}, {"VK_ADD", 0x6B},     {"VK_SEPARATOR", 0x6C},
    {"VK_SUBTRACT", 0x6D}, {"VK_DECIMAL", 0x6E}, {"VK_DIVIDE", 0x6F},   {"VK_NUMLOCK", 0x90}, {"VK_SCROLL", 0x91},
};

// Border styles and text alignments each count from 0, so numbers repeat across the two groups:
// bsNone and taLeftJustify are both 0.
const TNamedNumber kOthers[] = {
    {"bsNone", 0},        {"bsSingle", 1},      {"bsSizeable", 2},     {"bsDialog", 3}, {"bsToolWindow", 4},
    {"bsSizeToolWin", 5}, {"taLeftJustify", 0}, {"taRightJustify", 1}, {"taCenter", 2},
};

// Enumerations are integers; sets of them are values of any kind (arrays of the members).
struct TEnumeration {
    const char* Name;
    // True registers the type as Variant, false as Integer.
    bool Set;
    // The order of the names gives their ordinals.
    std::initializer_list<const char*> Values;
};

// Every member, set members included, becomes its ordinal rather than a bit mask: alClient is 5,
// ssAlt is 1 and ssDouble is 6.
const TEnumeration kEnumerations[] = {
    {"TShiftState", true, {"ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle", "ssDouble"}},
    {"TAlign", false, {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"}},
    {"TMouseButton", false, {"mbLeft", "mbRight", "mbMiddle"}},
    {"TAnchors", true, {"akLeft", "akTop", "akRight", "akBottom"}},
    {"TBevelCut", false, {"bvNone", "bvLowered", "bvRaised", "bvSpace"}},
    {"TTextLayout", false, {"tlTop", "tlCenter", "tlBottom"}},
    {"TEditCharCase", false, {"ecNormal", "ecUpperCase", "ecLowerCase"}},
    {"TScrollStyle", false, {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"}},
    {"TComboBoxStyle", false, {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable"}},
    {"TCheckBoxState", false, {"cbUnchecked", "cbChecked", "cbGrayed"}},
    {"TListBoxStyle", false, {"lbStandard", "lbOwnerDrawFixed", "lbOwnerDrawVariable", "lbVirtual"}},
    {"TWindowState", false, {"wsNormal", "wsMinimized", "wsMaximized"}},
    {"TFormStyle", false, {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"}},
    {"TBorderIcons", true, {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"}},
    {"TPosition",
     false,
     {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter", "poDesktopCenter",
      "poMainFormCenter", "poOwnerFormCenter"}},
    {"TCloseAction", false, {"caNone", "caHide", "caFree", "caMinimize"}},
};

void AddKeys(TScriptEngine& engine) {
    for (const TNamedNumber& key : kVirtualKeys)
        engine.AddConst(key.Name, TValue(key.Number));
    // VK_NUMPAD0 to VK_NUMPAD9 become 0x60 to 0x69.
    for (int n = 0; n <= 9; ++n)
        engine.AddConst("VK_NUMPAD" + std::to_string(n), TValue(0x60 + n));
    // VK_F1 to VK_F24 become 0x70 to 0x87.
    for (int n = 1; n <= 24; ++n)
        engine.AddConst("VK_F" + std::to_string(n), TValue(0x6F + n));
}

void AddApplication(TScriptEngine& engine) {
    TScriptClass& cls = engine.AddClass("TApplication", "TComponent");
    // ExeName is read from Qt's application path on each access, converted with FromQString.
    cls.AddProperty("ExeName",
                    [](TScriptObject&) { return TValue(FromQString(QCoreApplication::applicationFilePath())); });
    // A single object of the class is registered under the global name Application.
    engine.AddObject("Application", std::make_shared<TScriptObject>(&cls));
}

} // namespace

void RegisterScriptConstants(TScriptEngine& engine) {
    // A second call on the same engine finds TApplication and adds nothing.
    if (engine.FindClass("TApplication"))
        return;
    AddKeys(engine);
    for (const TNamedNumber& constant : kOthers)
        engine.AddConst(constant.Name, TValue(constant.Number));
    // The cursor and colour names come from NamedCursors and NamedColorNumbers.
    for (const TNamedCursor& cursor : NamedCursors())
        engine.AddConst(cursor.Name, TValue(cursor.Number));
    for (const auto& [name, number] : NamedColorNumbers())
        engine.AddConst(name, TValue(number));
    for (const TEnumeration& enumeration : kEnumerations) {
        // The type is added before its member constants.
        engine.AddType(enumeration.Name, enumeration.Set ? TTypeKind::Variant : TTypeKind::Integer);
        int ordinal = 0;
        for (const char* value : enumeration.Values)
            engine.AddConst(value, TValue(ordinal++));
    }
    AddApplication(engine);
}

} // namespace vorax
