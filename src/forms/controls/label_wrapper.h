#pragma once

#include <QLabel>

#include "forms/controls/control_wrapper.h"

namespace vorax {

// TRzLabel and TcxLabel: a caption placed where the definition puts it.
class TLabelWrapper : public TControlWrapper {
    Q_OBJECT
public:
    TLabelWrapper(std::string className, QWidget* parent);

    QLabel* Label() const { return static_cast<QLabel*>(Widget()); }
    void PropertiesApplied() override;

protected:
    const TPropertyTable& Properties() const override;

private:
    void SetHorz(Qt::Alignment horz);
    void SetVert(Qt::Alignment vert);

    bool FAutoSize = true;
    bool FTransparent = true;
    Qt::Alignment FHorz = Qt::AlignLeft;
    // Captions sit level with the editors beside them unless the definition says otherwise.
    Qt::Alignment FVert = Qt::AlignVCenter;
};

} // namespace vorax
