/*
 * Each constructor picks its kind's layout (no grid, the many-row grid style, or the grid over the
 * whole frame), and the two free kinds derive their scroll range from the form height. The
 * many-row free kind also remembers its current record across a save by way of a bookmark.
 */
#include "forms/frame_kinds.h"

#include "forms/record_grid.h"

namespace vorax {

TFrameSingleFree::TFrameSingleFree(QWidget* parent) : TFramBase(parent) {
    HideGrid();
}

std::optional<int> TFrameSingleFree::ScrollRangeFor(int formHeight) const {
    // For example, a height of 900 gives a range of 750, and a height of 0 gives 550.
    return FormHeightOrDefault(formHeight) - 150;
}

TFrameManyFree::TFrameManyFree(QWidget* parent) : TFramBase(parent) {
    Grid().ApplyManyRowStyle();
}

std::optional<int> TFrameManyFree::ScrollRangeFor(int formHeight) const {
    // For example, a height of 900 gives 690 here, 60 less than the single-record kind.
    return FormHeightOrDefault(formHeight) - 210;
}

TSavedPosition TFrameManyFree::SavePosition(TSavedPosition) {
    // The incoming value is ignored; the current bookmark is returned, and RestorePosition goes
    // back to it.
    return CurrentBookmark();
}

void TFrameManyFree::RestorePosition(TSavedPosition saved) {
    GotoPosition(saved);
}

TFrameManyLine::TFrameManyLine(QWidget* parent) : TFramBase(parent) {
    FillWithGrid();
}

TFrameHelp::TFrameHelp(QWidget* parent) : TFramBase(parent) {
    HideGrid();
}

} // namespace vorax
