/*
 * Turns a column's data-type text into a field of a record set, choosing integer, float, date or
 * text.
 */
#include "model/template_table.h"

#include "base/text.h"

namespace vorax {

TMemField* AddColumnField(TMemDataSet& recordSet, const std::string& columnName, const std::string& dataType,
                          int textSize) {
    // The four type names are built by Gbk once, on the first call, and then compared byte for
    // byte; a type matching none of them, an empty one included, adds no field and gives null.
    static const std::string kInteger = Gbk("整型");
    static const std::string kFloat = Gbk("浮点型");
    static const std::string kDate = Gbk("日期型");
    static const std::string kText = Gbk("文本");
    if (dataType == kInteger)
        return &recordSet.AddField(columnName, TFieldType::Integer);
    if (dataType == kFloat)
        return &recordSet.AddField(columnName, TFieldType::Float);
    if (dataType == kDate)
        return &recordSet.AddField(columnName, TFieldType::Date);
    // Only a text field takes textSize; the other kinds ignore it.
    if (dataType == kText)
        return &recordSet.AddField(columnName, TFieldType::Text, textSize);
    return nullptr;
}

} // namespace vorax
