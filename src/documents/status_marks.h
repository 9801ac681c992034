#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

namespace vorax {

// The colours of the documents' and the submission's status texts.
inline const QColor kStatusGreen(0, 213, 0);
inline const QColor kStatusBlue(65, 99, 201);

// The pass image (a green tick in a disc) and the no-pass image (a blue exclamation mark), `size` pixels wide.
QPixmap PassMark(int size);
QPixmap NoPassMark(int size);

// The look of the document pages: a white page (`selector` names the page's class), roomy buttons, disabled
// buttons that look disabled.
QString DocumentPageStyle(const char* selector, int buttonPadding);

} // namespace vorax
