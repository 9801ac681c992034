#pragma once

#include "ui/frameless_dialog.h"

namespace vorax {

// True for a line that refuses something (a field left empty, a limit passed), shown in red.
bool IsRefusalLine(const QString& line);

// Shows a long notice (the findings of a whole-project check) as it is, line breaks kept and long
// lines wrapped.
class TFrmTip : public TFramelessDialog {
    Q_OBJECT
public:
    explicit TFrmTip(const QString& text, QWidget* parent = nullptr);
};

} // namespace vorax
