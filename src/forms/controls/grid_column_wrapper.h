#pragma once

#include "forms/controls/control_wrapper.h"

namespace vorax {

class TDataSetModel;
struct TGridColumn;

// TcxGridDBColumn: a column of the frame's record grid; it has no widget of its own.
class TGridColumnWrapper : public TControlWrapper {
    Q_OBJECT
public:
    explicit TGridColumnWrapper(TDataSetModel& grid);

    int ColumnIndex() const { return FIndex; }
    std::string DataField() const override;
    void PropertiesApplied() override;

protected:
    const TPropertyTable& Properties() const override;

private:
    TGridColumn& Column() const;

    TDataSetModel& FGrid;
    int FIndex;
};

} // namespace vorax
