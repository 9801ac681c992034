/*
 * Reads a code table record by record into a flat list of nodes, each pointing to its parent by
 * index. A stack of open nodes, the current path from a root, is used to find each parent. The
 * cursor is left where it is because records are read by index.
 */
#include "forms/code_nodes.h"

#include "base/memdata.h"
#include "base/text.h"

namespace vorax {

namespace {
std::string ReadTrimmed(const TMemDataSet& source, const TMemField* field, int record) {
    // A missing field, including the case of an empty NameField, reads as an empty string.
    return field ? Trim(MemValueToText(source.RecordValue(record, field->Index()), field->DataType())) : std::string();
}
} // namespace

std::vector<TCodeNode> BuildCodeNodes(const TMemDataSet& source, const TCodeTreeFields& fields,
                                      const std::string* filter) {
    std::vector<TCodeNode> nodes;
    if (!source.Active())
        return nodes;
    const TMemField* code = source.FindField(fields.CodeField);
    const TMemField* name = fields.NameField.empty() ? nullptr : source.FindField(fields.NameField);
    const TMemField* key = source.FindField(fields.KeyField);
    const TMemField* awardClass = filter && *filter != "-1" ? source.FindField("JZ_CLASS") : nullptr;
    nodes.reserve(static_cast<std::size_t>(source.RecordCount()));
    std::vector<int> open; // indexes of the nodes on the current path, innermost last
    for (int record = 0; record < source.RecordCount(); ++record) {
        // The raw field text, untrimmed, must equal the filter exactly.
        if (awardClass &&
            MemValueToText(source.RecordValue(record, awardClass->Index()), awardClass->DataType()) != *filter)
            continue;
        TCodeNode node{
            {ReadTrimmed(source, code, record), ReadTrimmed(source, key, record), ReadTrimmed(source, name, record)},
            -1};
        // Pops until the innermost open node's code occurs in the new code. Example: codes 01,
        // 0101, 010101, 02 make 01 a root, 0101 a child of 01 and 010101 a child of 0101. Then 02
        // pops all three and becomes a root. An open node with an empty code matches every later
        // code.
        while (!open.empty() &&
               node.Data.Code.find(nodes[static_cast<std::size_t>(open.back())].Data.Code) == std::string::npos)
            open.pop_back();
        node.Parent = open.empty() ? -1 : open.back();
        open.push_back(static_cast<int>(nodes.size()));
        nodes.push_back(std::move(node));
    }
    return nodes;
}

std::string NodeText(const TDataRec& data) {
    return data.Code + "-" + data.Name;
}

} // namespace vorax
