#pragma once

#include "ui/frameless_dialog.h"

namespace vorax {

// "关于": the updater's title and version; a click anywhere closes it.
class TFrmAbout : public TFramelessDialog {
    Q_OBJECT
public:
    explicit TFrmAbout(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace vorax
