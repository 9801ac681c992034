#pragma once

#include <QString>

class QWidget;

namespace vorax {

// The face used for every text of the system; the templates' "宋体" is mapped to it.
QString UiFontFamily();
// Maps the font names that templates and old layouts ask for onto the installed face. Idempotent.
void InstallFontSubstitutions();
// The shared style sheet, read once from the resources.
const QString& StyleSheet();
// Gives a top-level window the shared look.
void ApplyStyle(QWidget& widget);

} // namespace vorax
