// The dispatch interface by dispatch id: the same methods and properties the meta-object offers by name.
#include "control/vorax_automation.h"

#include <QMetaProperty>

#include <array>

namespace vorax {

namespace {

// Describes one dispatch method: its id, the exact argument count Invoke demands, and a thunk that
// unpacks the arguments and calls the automation method.
struct TMethodEntry {
    int Id;
    int ParamCount;
    int (*Call)(TVORAXAutomation& automation, const QVariantList& args);
};

// Invoke checks the argument count before any thunk runs, so index is always in range here.
QString Arg(const QVariantList& args, int index) {
    return args.at(index).toString();
}

const std::array<TMethodEntry, 6> kMethods = {{
    {217, 5,
     [](TVORAXAutomation& a, const QVariantList& v) {
         return a.Init(Arg(v, 0), Arg(v, 1), Arg(v, 2), Arg(v, 3), Arg(v, 4));
     }},
    {218, 0, [](TVORAXAutomation& a, const QVariantList&) { return a.CloseQuery(); }},
    {219, 1, [](TVORAXAutomation& a, const QVariantList& v) { return a.GetTemplateName(Arg(v, 0)); }},
    {220, 5,
     [](TVORAXAutomation& a, const QVariantList& v) {
         return a.NewXMProject(Arg(v, 0), Arg(v, 1), Arg(v, 2), Arg(v, 3), Arg(v, 4));
     }},
    {221, 1, [](TVORAXAutomation& a, const QVariantList& v) { return a.LoadXMProject(Arg(v, 0)); }},
    {222, 1, [](TVORAXAutomation& a, const QVariantList& v) { return a.IsEdit(Arg(v, 0)); }},
}};

struct TPropertyEntry {
    int Id;
    const char* Name;
};

// Maps each id to a Q_PROPERTY name, so reads and writes reuse the meta-object's getters and
// setters. The negative ids are the standard stock-property dispatch ids for caption, back colour,
// font and enabled.
const std::array<TPropertyEntry, 20> kProperties = {{
    {201, "Visible"},
    {202, "AutoScroll"},
    {203, "AutoSize"},
    {204, "AxBorderStyle"},
    {-518, "Caption"},
    {-501, "Color"},
    {-512, "Font"},
    {205, "KeyPreview"},
    {206, "PixelsPerInch"},
    {207, "PrintScale"},
    {208, "Scaled"},
    {209, "Active"},
    {210, "DropTarget"},
    {211, "HelpFile"},
    {212, "ScreenSnap"},
    {213, "SnapBuffer"},
    {214, "DoubleBuffered"},
    {215, "AlignDisabled"},
    {216, "VisibleDockClientCount"},
    {-514, "Enabled"},
}};

} // namespace

THResult TVORAXAutomation::Invoke(int dispId, TDispatchKind kind, QVariantList& args, QVariant* result) {
    if (kind == TDispatchKind::Method) {
        for (const TMethodEntry& method : kMethods) {
            if (method.Id != dispId)
                continue;
            // Example: Init (217) called with four arguments returns kDispBadParamCount without
            // calling anything.
            if (args.size() != method.ParamCount)
                return kDispBadParamCount;
            // The method's own status, 0 or a failure, becomes both the result value and the
            // return value.
            const int status = method.Call(*this, args);
            if (result)
                *result = status;
            return status;
        }
        return kDispMemberNotFound;
    }
    for (const TPropertyEntry& entry : kProperties) {
        if (entry.Id != dispId)
            continue;
        const QMetaProperty property = metaObject()->property(metaObject()->indexOfProperty(entry.Name));
        // A read ignores args.
        if (kind == TDispatchKind::PropertyGet) {
            if (result)
                *result = property.read(this);
            return kSOk;
        }
        // Any kind other than a read is treated as a write. Read-only properties such as Active
        // refuse it as if the member did not exist.
        if (!property.isWritable())
            return kDispMemberNotFound;
        if (args.size() != 1)
            return kDispBadParamCount;
        // A value that QMetaProperty cannot convert to the property's type makes write fail, which
        // gives kEFail.
        return property.write(this, args.first()) ? kSOk : kEFail;
    }
    return kDispMemberNotFound;
}

} // namespace vorax
