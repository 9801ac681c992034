#pragma once

#include <string>

#include "base/memdata.h"

namespace vorax {

class TUserInterface;

struct TTemplateTable;

// The sort column of a table: the ColumnName of its last column whose IsSort is "Y"; empty when none.
std::string SortColumnOf(const TTemplateTable* table);
// The largest positive integer among the records' sort values; 0 when there is none. The cursor stays.
int MaxSortValue(const TMemDataSet& records, const std::string& sortColumn);
// Writes `number` into the current record's sort field (which must be in edit or insert state).
void WriteSortNumber(TMemDataSet& records, const std::string& sortColumn, int number);
// Numbers the records 1, 2, 3, ... in order, posting each record whose number changes; the cursor returns
// to its record. Throws TDataSetError when a write fails.
void RenumberRecords(TMemDataSet& records, const std::string& sortColumn);
// Before posting: a sort value the user gave the current record must not repeat another record's.
// Throws TDataSetError naming the key.
void CheckSortKey(const TMemDataSet& records, const std::string& sortColumn);
// A failed write or post: duplicate keys read as a duplicate sort number, anything else as it is.
void ShowDataError(TUserInterface& ui, const std::string& message, int number);

} // namespace vorax
