/*
 * Finds the first table that defines a column named `field` and returns that column's value in the
 * current record.
 */
#include "model/project_values.h"

#include "model/template_data.h"

namespace vorax {

std::string FirstValueOf(const TTemplateData& data, std::string_view field) {
    for (const auto& table : data.Tables) {
        if (!table->Columns.Find(field))
            continue;
        const TMemField* value = table->RecordSet.Active() ? table->RecordSet.FindField(field) : nullptr;
        // It stops at that first table even when the result is empty, whether from a closed set, a
        // null value or a cursor past the end.
        return value && !value->IsNull() && !table->RecordSet.Eof() ? value->AsString() : std::string();
    }
    return {};
}

} // namespace vorax
