/*
 * A proxy model sits between the record grid and the frame's record model. While the paper list's
 * type filter is on, it lets through only the rows of the filter type. Appending, delete
 * confirmation and filter changes go to the TPaperList member. The proxy re-checks its rows only
 * when RefreshFilter runs.
 */
#include "forms/frame_lz_many_free.h"

#include <QSortFilterProxyModel>

#include "forms/data_set_model.h"
#include "forms/data_source.h"
#include "forms/record_grid.h"

namespace vorax {

// The grid's view of a publication list: with the filter on, the rows whose lw_type is the filter type.
class TPaperTypeFilter : public QSortFilterProxyModel {
public:
    TPaperTypeFilter(const TPaperList& paper, TDataSetModel& records, QObject* parent)
        : QSortFilterProxyModel(parent), FPaper(paper), FRecords(records) {
        setSourceModel(&records);
    }
    void Refresh() { invalidateRowsFilter(); }

protected:
    bool filterAcceptsRow(int row, const QModelIndex&) const override {
        const TMemDataSet* records = FRecords.Source().DataSet();
        // The data set is read on every call because the source can change. With the filter on and
        // no data set, every row is hidden.
        return !FPaper.Filtering() || (records && HasPaperType(*records, row, FPaper.FilterType()));
    }

private:
    const TPaperList& FPaper;
    TDataSetModel& FRecords;
};

TFrameLZManyFree::TFrameLZManyFree(QWidget* parent)
    : TFrameManyFree(parent), FPaper(*this), FFilter(new TPaperTypeFilter(FPaper, GridModel(), this)) {
    // The grid shows the proxy, not the model directly, so filtered rows never reach it.
    Grid().ShowRecords(GridModel(), FFilter);
}

void TFrameLZManyFree::ApplyTypeFilter(const std::string& type) {
    FPaper.ApplyFilter(type);
}

bool TFrameLZManyFree::AppendRecord(const std::string& sortColumn) {
    return FPaper.Append(sortColumn);
}

int TFrameLZManyFree::ConfirmDelete() {
    return FPaper.ConfirmDelete();
}

void TFrameLZManyFree::RefreshFilter() {
    FFilter->Refresh();
}

} // namespace vorax
