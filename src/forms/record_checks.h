#pragma once

#include <string>

namespace vorax {

class TDataCols;
class TMemDataSet;

// The save-time checks of the current record: for each rule attached to a control, in column order,
// required, e-mail, telephone and ID number (18 characters only). Each finding is ColumnCNName, a blank,
// the message and LF CR. "" when the record passes.
std::string CheckRecord(const TDataCols& rules, const TMemDataSet& recordSet);
// With more than one record: every record's findings under "第" + number + "条记录：" + CR LF, walked with
// the record set's controls suspended; the cursor ends on the last record.
std::string CheckAllRecords(const TDataCols& rules, TMemDataSet& recordSet);

} // namespace vorax
