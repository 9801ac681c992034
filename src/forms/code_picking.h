#pragma once

#include <string>
#include <vector>

#include "forms/code_nodes.h"

namespace vorax {

struct TDataCol;
class TMemDataSet;

// A node of the code tree as picking sees it: its data, its parent's and grandparent's (nullptr when
// missing) and whether it has children.
struct TPickedNode {
    const TDataRec* Node = nullptr;
    const TDataRec* Parent = nullptr;
    const TDataRec* GrandParent = nullptr;
    bool HasChildren = false;
};

// A leaf may always be picked; a node with children only in the discipline tables (T_XK_MAJORCODE,
// T_XK_MAJORCODE1) when its code has at least 5 characters.
bool CanPickNode(const TDataCol& rule, const TPickedNode& picked);
// Writes a picked code into the current record: code or name into the column (CodeTable_Data1), into
// CodeTable_CNAME2 (CodeTable_Data2), and the discipline levels. Puts the record into edit state when
// needed. False when the rule has no CodeTable_Data1 or the node may not be picked.
bool WritePickedCode(const TDataCol& rule, const TPickedNode& picked, TMemDataSet& recordSet,
                     const TCodeTreeFields& fields);
// Writes the checked leaves of a multi-choice column: codes as "c1;c2;", pairs as "c1-n1;c2-n2;".
void WriteCheckedCodes(const TDataCol& rule, const std::vector<TDataRec>& checkedLeaves, TMemDataSet& recordSet,
                       const TCodeTreeFields& fields);
// The items of a multi-choice value ("a;b;" gives a and b).
std::vector<std::string> SplitChoices(const std::string& value);
// Backspace on a code column: the column and its CodeTable_CNAME2 field become empty.
void ClearCodeColumn(const TDataCol& rule, TMemDataSet& recordSet);

} // namespace vorax
