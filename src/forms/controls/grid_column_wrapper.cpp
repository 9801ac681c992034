/*
 * Presents one column of a TDataSetModel as a control with no widget. The constructor appends an
 * empty column and keeps its index. Each property setter writes straight into that column, looked
 * up by index. PropertiesApplied copies the object name in and tells the model once that the
 * column changed.
 */
#include "forms/controls/grid_column_wrapper.h"

#include "base/text.h"
#include "forms/data_set_model.h"
#include "forms/property_converters.h"
#include "ui/qt_text.h"

namespace vorax {

TGridColumnWrapper::TGridColumnWrapper(TDataSetModel& grid)
    : TControlWrapper("TcxGridDBColumn", nullptr, &grid), FGrid(grid), FIndex(grid.AddColumn({})) {}

TGridColumn& TGridColumnWrapper::Column() const {
    return FGrid.Column(FIndex);
}

std::string TGridColumnWrapper::DataField() const {
    return Column().FieldName;
}

void TGridColumnWrapper::PropertiesApplied() {
    // The name is copied only after all properties are applied, so the value last set through NAME
    // is the one used.
    Column().Name = objectName();
    // The model is told once after all setters have run, not once per property.
    FGrid.ColumnChanged(FIndex);
    TControlWrapper::PropertiesApplied();
}

const TControlWrapper::TPropertyTable& TGridColumnWrapper::Properties() const {
    using W = TGridColumnWrapper;
    static const TPropertyTable table = {
        {"NAME", [](TControlWrapper& c, std::string_view v) { c.SetName(v); }},
        {"CAPTION", [](TControlWrapper& c, std::string_view v) { static_cast<W&>(c).Column().Caption = ToQString(v); }},
        {"WIDTH",
         [](TControlWrapper& c, std::string_view v) {
             const int width = ToInteger(v);
             // Only negative widths are rejected; zero is accepted.
             if (width < 0)
                 throw TPropertyError("negative width");
             static_cast<W&>(c).Column().Width = width;
         }},
        {"DATABINDING.FIELDNAME",
         [](TControlWrapper& c, std::string_view v) { static_cast<W&>(c).Column().FieldName = Trim(v); }},
        {"HEADERALIGNMENTHORZ",
         [](TControlWrapper& c, std::string_view v) {
             // Vertical centring is always added to the chosen horizontal alignment.
             static_cast<W&>(c).Column().HeaderAlignment = ToHorzAlignment(v) | Qt::AlignVCenter;
         }},
        {"OPTIONS.EDITING",
         [](TControlWrapper& c, std::string_view v) { static_cast<W&>(c).Column().Editing = ToBoolean(v); }},
        {"OPTIONS.FILTERING",
         [](TControlWrapper& c, std::string_view v) { static_cast<W&>(c).Column().Filtering = ToBoolean(v); }},
    };
    return table;
}

} // namespace vorax
