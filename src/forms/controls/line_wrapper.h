#pragma once

#include "forms/controls/control_wrapper.h"

namespace vorax {

// TRzLine: a horizontal rule drawn across the middle of its box.
class TLineWrapper : public TControlWrapper {
    Q_OBJECT
public:
    explicit TLineWrapper(QWidget* parent);

protected:
    const TPropertyTable& Properties() const override;
};

} // namespace vorax
