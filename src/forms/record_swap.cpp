/*
 * Swaps the contents of the current record of a TMemDataSet with those of the record above or
 * below it. ReadRecord takes a copy of every value of a record. MovesWithContents picks the fields
 * that travel with the contents. WriteRecord moves to a record, edits it, writes only the values
 * that differ and posts it. ExchangeWithNeighbour copies both records, writes each with the
 * other's values while controls are disabled, and on failure Restore writes the copies back.
 * Record numbers are 0-based here, while RecNo and SetRecNo are 1-based.
 */
#include "forms/record_swap.h"

#include <vector>

#include "base/text.h"

namespace vorax {

namespace {

using TValues = std::vector<TMemValue>;

// The values are indexed by field index, the form WriteRecord and Restore expect.
TValues ReadRecord(const TMemDataSet& records, int record) {
    TValues values;
    values.reserve(static_cast<std::size_t>(records.FieldCount()));
    for (int field = 0; field < records.FieldCount(); ++field)
        values.push_back(records.RecordValue(record, field));
    return values;
}

// Names are compared ignoring case; these fields stay with the position and do not move with the
// contents.
bool MovesWithContents(const TMemField& field, const std::string& sortColumn) {
    const std::string& name = field.FieldName();
    return !SameText(name, "RECID") && !SameText(name, "UPDATESTATUS") && !SameText(name, sortColumn);
}

// Writes the fields that differ, so identical contents leave the record (and its status) untouched.
void WriteRecord(TMemDataSet& records, int record, const TValues& values, const std::vector<int>& fields) {
    // `record` is 0-based and SetRecNo is 1-based.
    records.SetRecNo(record + 1);
    records.Edit();
    // `values` is indexed by field number, so it must be a full copy from ReadRecord.
    for (int field : fields)
        if (records.CurrentValue(field) != values[static_cast<std::size_t>(field)])
            records.SetCurrentValue(field, values[static_cast<std::size_t>(field)]);
    records.Post();
}

// Everything but the record id goes back, the update status included, as if nothing had happened.
void Restore(TMemDataSet& records, int record, const TValues& values) {
    // A record that already matches its copy is not edited or posted again.
    if (ReadRecord(records, record) == values)
        return;
    std::vector<int> fields;
    // Field 0 is left out; every other field, status and sort column included, is written back.
    for (int field = 1; field < records.FieldCount(); ++field)
        fields.push_back(field);
    WriteRecord(records, record, values, fields);
}

} // namespace

bool ExchangeWithNeighbour(TMemDataSet& records, const std::string& sortColumn, TMoveDirection direction) {
    // A pending edit or insert is posted first, so the copies below hold what the user entered.
    if (records.State() != TDataSetState::Browse)
        records.Post();
    const int current = records.RecNo() - 1;
    // Example: with RecNo 3 and Up, current is 2 and neighbour is 1; Down on the last record gives
    // neighbour == RecordCount, which returns false.
    const int neighbour = direction == TMoveDirection::Up ? current - 1 : current + 1;
    if (current < 0 || neighbour < 0 || neighbour >= records.RecordCount())
        return false;
    std::vector<int> moving;
    for (int field = 0; field < records.FieldCount(); ++field)
        if (MovesWithContents(records.Fields(field), sortColumn))
            moving.push_back(field);
    // Both copies are taken before any write, so the second write still sees the values from
    // before the exchange.
    const TValues mine = ReadRecord(records, current);
    const TValues theirs = ReadRecord(records, neighbour);
    // Suspended, the grid and the edit panel re-read once for the whole exchange.
    records.DisableControls();
    try {
        // The neighbour is posted first; if the second write fails, the first is already posted,
        // and the catch block undoes it.
        WriteRecord(records, neighbour, mine, moving);
        WriteRecord(records, current, theirs, moving);
        // The cursor follows the moved contents onto the neighbour's position.
        records.SetRecNo(neighbour + 1);
        records.EnableControls();
    } catch (...) {
        // An unfinished edit is cancelled so that Restore begins in browse state.
        if (records.State() != TDataSetState::Browse)
            records.Cancel();
        // A record whose write never happened matches its copy and is skipped.
        Restore(records, neighbour, theirs);
        Restore(records, current, mine);
        records.SetRecNo(current + 1);
        // The failure may come from the EnableControls call in the try block, so controls are
        // enabled again only while they are still disabled.
        if (records.ControlsDisabled())
            records.EnableControls();
        throw;
    }
    return true;
}

} // namespace vorax
