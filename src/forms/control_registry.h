#pragma once

#include <map>
#include <string>
#include <string_view>

class QWidget;

namespace vorax {

class TControlWrapper;
class TDataSetModel;

// Where a control is created: on the frame's edit panel, or as a column of the frame's grid.
struct TBuildContext {
    QWidget* Panel = nullptr;
    TDataSetModel* Grid = nullptr; // nullptr: the frame has no grid and grid columns create nothing
};

// Creates the wrapper (owned by its widget or grid); nullptr creates nothing.
using TControlFactory = TControlWrapper* (*)(const std::string& className, const TBuildContext& context);

struct TControlClass {
    TControlFactory Create = nullptr;
    // Bound to the frame's data source on the form types that show data.
    bool DataBound = false;
};

// The control classes that definitions may name, keyed by class name (compared exactly, except "TDBMEMO",
// which is compared upper-cased). A class not registered creates nothing and is not reported.
class TControlRegistry {
public:
    // Every class the definitions use: labels, editors, data editors, buttons, images, lines, grid columns.
    static const TControlRegistry& Standard();

    void Register(std::string className, TControlClass controlClass);
    const TControlClass* Find(std::string_view className) const;

private:
    std::map<std::string, TControlClass, std::less<>> FClasses;
};

} // namespace vorax
