/*
 * Builds the save-time error text of a record set from the column rules. CheckRecord judges the
 * record under the cursor. CheckAllRecords walks the set, calls CheckRecord for each record and
 * numbers the findings.
 */
#include "forms/record_checks.h"

#include "base/memdata.h"
#include "base/text.h"
#include "forms/column_checks.h"
#include "forms/data_col.h"

namespace vorax {

namespace {
// The lines end with LF CR, in that order, as the messages always have.
const char* const kLineEnd = "\n\r";
} // namespace

std::string CheckRecord(const TDataCols& rules, const TMemDataSet& recordSet) {
    std::string found;
    for (const auto& item : rules) {
        const TDataCol& rule = *item;
        // Rules not attached to a control are skipped.
        if (!rule.Attached())
            continue;
        const TMemField* field = recordSet.FindField(rule.ColumnName);
        // A column missing from the record set reads as empty. A required rule then reports it,
        // while the format checks let it pass.
        const std::string value = field ? field->AsString() : std::string();
        const std::string name = rule.ColumnCNName + " ";
        if (rule.Required && value.empty())
            found += name + Gbk("不能为空") + kLineEnd;
        if (rule.IsEmail && !value.empty() && !EmailValid(value))
            found += name + Gbk("邮件地址不正确") + kLineEnd;
        if (rule.IsTelephone && !value.empty() && !TelephoneValid(value))
            found += name + Gbk("填写格式不正确") + kLineEnd;
        // IdNumberCheck runs only at exactly 18 characters; shorter or longer values produce no
        // finding here.
        if (rule.IsIdNumber && value.size() == 18) {
            const std::string message = IdNumberCheck(value);
            if (!message.empty())
                found += name + message + kLineEnd;
        }
    }
    return found;
}

std::string CheckAllRecords(const TDataCols& rules, TMemDataSet& recordSet) {
    // Zero or one record gives "" without moving the cursor; a single record is left to
    // CheckRecord.
    if (recordSet.RecordCount() <= 1)
        return {};
    std::string found;
    recordSet.DisableControls();
    try {
        int number = 1;
        for (recordSet.First(); !recordSet.Eof(); recordSet.Next(), ++number) {
            const std::string record = CheckRecord(rules, recordSet);
            if (!record.empty())
                found += Gbk("第") + std::to_string(number) + Gbk("条记录：") + "\r\n" + record;
        }
    } catch (...) {
        recordSet.EnableControls();
        throw;
    }
    recordSet.EnableControls();
    return found;
}

} // namespace vorax
