#pragma once

#include "ui/frameless_dialog.h"

namespace vorax {

// Shows a long notice (the findings of a whole-project check) as it is, line breaks kept.
class TFrmTip : public TFramelessDialog {
    Q_OBJECT
public:
    explicit TFrmTip(const QString& text, QWidget* parent = nullptr);
};

} // namespace vorax
