// Cursor movement, bookmarks and locate of TMemDataSet.
#include "memdata.h"

#include <algorithm>

#include "text.h"

namespace vorax {

// Clamps to 0..RecordCount()-1, or to -1 when empty. It notifies only on a real change, so First
// at row 0 sends nothing, and the callers set Bof and Eof.
void TMemDataSet::MoveTo(int index) {
    int target = FRecords.empty() ? -1 : std::clamp(index, 0, RecordCount() - 1);
    bool moved = target != FCurrent;
    FCurrent = target;
    if (moved)
        Notify(TDataEventKind::CursorMoved, FCurrent);
}

void TMemDataSet::First() {
    CheckBrowseMode();
    MoveTo(0);
    FBof = true;
    // First on an empty set leaves FCurrent at -1 with both flags true.
    FEof = FRecords.empty();
}

void TMemDataSet::Last() {
    CheckBrowseMode();
    MoveTo(RecordCount() - 1);
    FEof = true;
    FBof = FRecords.empty();
}

void TMemDataSet::Next() {
    CheckBrowseMode();
    // At the last record the cursor stays and no event is sent; only Eof is raised.
    if (FCurrent + 1 >= RecordCount()) {
        FEof = true;
        return;
    }
    MoveTo(FCurrent + 1);
    FBof = FEof = false;
}

void TMemDataSet::Prior() {
    CheckBrowseMode();
    if (FCurrent <= 0) {
        FBof = true;
        return;
    }
    MoveTo(FCurrent - 1);
    FBof = FEof = false;
}

// An out-of-range recNo, such as 0, changes neither the cursor nor the flags.
void TMemDataSet::SetRecNo(int recNo) {
    CheckBrowseMode();
    if (recNo < 1 || recNo > RecordCount())
        return;
    MoveTo(recNo - 1);
    FBof = FEof = false;
}

std::optional<TBookmark> TMemDataSet::GetBookmark() const {
    if (FCurrent < 0)
        return std::nullopt;
    // The bookmark is the RecId kept in hidden field 0.
    return FLayout.Integer(FRecords[static_cast<std::size_t>(FCurrent)].get(), 0);
}

namespace {
// A linear scan by RecId, so a bookmark keeps working after row indices shift.
int FindRecId(const std::vector<TPackedRecord>& records, const TRecordLayout& layout, TBookmark bookmark) {
    for (std::size_t i = 0; i < records.size(); ++i)
        if (layout.Integer(records[i].get(), 0) == bookmark)
            return static_cast<int>(i);
    return -1;
}
} // namespace

bool TMemDataSet::BookmarkValid(TBookmark bookmark) const {
    return FindRecId(FRecords, FLayout, bookmark) >= 0;
}

bool TMemDataSet::GotoBookmark(TBookmark bookmark) {
    CheckBrowseMode();
    int index = FindRecId(FRecords, FLayout, bookmark);
    if (index < 0)
        return false;
    MoveTo(index);
    FBof = FEof = false;
    return true;
}

bool TMemDataSet::Locate(std::string_view fieldName, std::string_view text, bool ignoreCase) {
    CheckBrowseMode();
    const TMemField& field = FieldByName(fieldName);
    for (std::size_t i = 0; i < FRecords.size(); ++i) {
        // Values are compared as MemValueToText renders them, not by stored type, and the first
        // match wins.
        std::string value = MemValueToText(FLayout.Get(FRecords[i].get(), field.Index()), field.DataType());
        if (ignoreCase ? SameText(value, text) : value == text) {
            MoveTo(static_cast<int>(i));
            FBof = FEof = false;
            return true;
        }
    }
    return false;
}

} // namespace vorax
