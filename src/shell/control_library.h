#pragma once

#include "control/vorax_library.h"

#include <QString>

#include <filesystem>
#include <vector>

class QWidget;

namespace vorax::shell {

// Where the shell finds the library of a class: the user's registry first, then the machine's, then the
// registry installed beside the program.
std::vector<std::filesystem::path> RegistryFiles();

// Creates controls by class identifier from the libraries the registry names. A library stays loaded
// for the rest of the run once a control was made from it.
class TControlLibrary {
public:
    // The control of class `classId` (registry form, with or without braces) as a child of `parent`;
    // nullptr with `why` set when the class is not registered or its library does not make it.
    static IVORAXControl* Create(const QString& classId, QWidget* parent, QString& why);

    // The library registered for the class, empty when none.
    static std::filesystem::path RegisteredLibrary(const QString& classId);
};

} // namespace vorax::shell
