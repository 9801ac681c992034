#pragma once

#include "script/script_class.h"

#include <string>
#include <vector>

namespace vorax {

// A line of a TStringList and the object it carries (nil unless one is given).
struct TStringListItem {
    std::string Text;
    TValue Object{TObjectRef()};
};

// The script's TStringList: GBK lines, optionally sorted, matched ignoring ASCII case.
class TStringListObject : public TScriptObject {
public:
    using TScriptObject::TScriptObject;

    std::vector<TStringListItem> Items;
    bool Sorted = false;
    bool StrictDelimiter = false;
    char Delimiter = ',';
    char QuoteChar = '"';

    int Add(const std::string& item, TValue object = TValue(TObjectRef()));
    int IndexOf(const std::string& item) const;
    // Throws the runtime's "List index out of bounds" for an index outside the list.
    TStringListItem& Item(std::int64_t index);
    std::string& At(std::int64_t index) { return Item(index).Text; }
    // The items joined by `delimiter`, quoted only where needed; `strict` leaves blanks unquoted.
    std::string DelimitedText(char delimiter, bool strict) const;
    void SetDelimitedText(const std::string& text, char delimiter);
    void Sort();
};

// Registers the members on a class made by TScriptScope::AddClass.
void DefineStringListMembers(TScriptClass& cls);

} // namespace vorax
