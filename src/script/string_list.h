#pragma once

#include "script/script_class.h"

#include <string>
#include <vector>

namespace vorax {

// The script's TStringList: GBK lines, optionally sorted, matched ignoring ASCII case.
class TStringListObject : public TScriptObject {
public:
    using TScriptObject::TScriptObject;

    std::vector<std::string> Items;
    bool Sorted = false;
    bool StrictDelimiter = false;
    char Delimiter = ',';
    char QuoteChar = '"';

    int Add(const std::string& item);
    int IndexOf(const std::string& item) const;
    std::string& At(std::int64_t index);
    // The items joined by `delimiter`, quoted only where needed; `strict` leaves blanks unquoted.
    std::string DelimitedText(char delimiter, bool strict) const;
    void SetDelimitedText(const std::string& text, char delimiter);
    void Sort();
};

// Registers the members on a class made by TScriptScope::AddClass.
void DefineStringListMembers(TScriptClass& cls);

} // namespace vorax
