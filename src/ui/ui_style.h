#pragma once

#include <QFont>
#include <QString>

class QWidget;

namespace vorax {

// The face used for every text of the system; the templates' "宋体" is mapped to it.
QString UiFontFamily();
// Maps the font names that templates and old layouts ask for onto the installed face. Idempotent.
void InstallFontSubstitutions();
// The shared style sheet, read once from the resources.
const QString& StyleSheet();
// The system's face at the desktop's font size, times `scale` (larger for warnings and headings).
QFont UiFont(double scale = 1.0);
// How much larger than the 12 pixels the windows were laid out for the desktop's text is; at least 1.
double FontScale();
// Gives a top-level window the shared look.
void ApplyStyle(QWidget& widget);

} // namespace vorax
