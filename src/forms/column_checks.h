#pragma once

#include <string>
#include <string_view>

namespace vorax {

// The checks of single values, without widgets; every message is GBK, "" means the value passes.

// A date as typed ("2008-01-01", "2008-1-1", "2008/01/01", with or without a time) from 1899 to 2100.
std::string DateValueCheck(std::string_view value);
// While typing, by the column's DataType (exact and case-sensitive): "DATE", "DATETIME", "日期型" must read
// as a date from 1899 to 2100, "INTEGER"/"整型" as a 32-bit integer, "FLOAT"/"浮点型" as a number. An
// empty value always passes.
std::string TypedValueCheck(std::string_view dataType, std::string_view value);

// The ID-number check of an 18-character number (GB 11643 check character included).
std::string IdNumberCheck(std::string_view number);
// Digits once "-", "(", ")", "+" and "." are taken out.
bool TelephoneValid(std::string_view value);
bool EmailValid(std::string_view value);

// Which editor a length limit is for.
enum class TEditorKind { TextEdit, Memo, CurrencyEdit, DateEdit, Other };
// The maximum length in GBK bytes that DataType gives an editor of this kind; 0 leaves it unchanged.
int MaxLengthFor(std::string_view dataType, std::string_view size, TEditorKind editor);

} // namespace vorax
