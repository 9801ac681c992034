#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorax {

class TMemDataSet;

// The data of one code tree node.
struct TDataRec {
    std::string Code;
    std::string Key;
    std::string Name;
};

// A node of a code tree before any widget shows it: its data and its parent's index (-1 for a root).
struct TCodeNode {
    TDataRec Data;
    int Parent = -1;
};

struct TCodeTreeFields {
    std::string KeyField;
    std::string CodeField;
    std::string NameField; // may be empty: nodes then have empty names
};

// The nodes of a code table in record order. A node's parent is the nearest earlier node on the path of
// open nodes whose code occurs inside its own (case-sensitive substring), so a table must list every parent
// before its children. With `filter` set, a table with the field JZ_CLASS keeps only the rows of that
// award class unless the filter is "-1". Reads the records without moving the cursor.
std::vector<TCodeNode> BuildCodeNodes(const TMemDataSet& source, const TCodeTreeFields& fields,
                                      const std::string* filter);

// The text a node shows: code + "-" + name.
std::string NodeText(const TDataRec& data);

} // namespace vorax
