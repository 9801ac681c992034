#pragma once

#include <QString>

namespace vorax::shell {

class TFrmMain;

// For demonstrations and measurements: once the first tab's page is complete and painted, saves a
// picture of the window to `file` and ends the program (exit code 0, or 1 when the file cannot be written).
void SaveSnapshotWhenPainted(TFrmMain& window, const QString& file);

} // namespace vorax::shell
