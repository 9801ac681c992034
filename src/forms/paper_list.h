#pragma once

#include <string>

#include "base/memdata.h"

namespace vorax {

class TRecordFrame;

// All records of a publication list, whatever their type.
constexpr int kPaperRowLimit = 20;

// Records whose lw_type is `type` (field name in any case); 0 without such a field.
int CountPaperType(const TMemDataSet& records, const std::string& type);
// Whether the record at a 0-based row has lw_type `type`: the rule of the type filter.
bool HasPaperType(const TMemDataSet& records, int record, const std::string& type);

// The publication list of a "论著多行" frame: records typed by lw_type, with type-1 records (the ones the
// form's row limit counts) kept above the others, and the running number lw_id.
class TPaperList {
public:
    explicit TPaperList(TRecordFrame& frame) : FFrame(frame) {}

    // "Y" while the frame shows only the records of FilterType.
    std::string FilterMode() const { return FFiltering ? "Y" : ""; }
    const std::string& FilterType() const { return FFilterType; }
    bool Filtering() const { return FFiltering; }
    // Records the filtered grid shows (all records without the filter).
    int VisibleCount() const;

    void ApplyFilter(const std::string& type);
    // Moves every type-1 record found below the first other record up to that record's place, one step at
    // a time; several of them arrive there one after another, so their order reverses.
    void Reorder(const std::string& code, bool refresh);
    bool Append(const std::string& sortColumn);
    // Always 0: a publication record has no server attachment to delete.
    int ConfirmDelete();

private:
    // The records after the current one take the current lw_id and the numbers after it.
    void RenumberIds();

    TRecordFrame& FFrame;
    bool FFiltering = false;
    std::string FFilterType;
};

} // namespace vorax
