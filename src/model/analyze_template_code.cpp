/*
 * Loads the code tables of CodeData.xml. Each root element becomes a code: its attributes fill the
 * header, its Columns child adds one field per column to its record set, and its Datas child
 * appends one record per row. Row values are matched to fields by name and a value without a field
 * is dropped, so Columns has to come before Datas in the file. RefuseBeyondLimit caps the tables
 * per file and the rows per table.
 */
#include "model/analyze_template_code.h"

#include <cstring>

#include "base/content_limits.h"
#include "base/text.h"
#include "model/analyze_template_dataset.h"
#include "model/analyze_template_file.h"
#include "model/element_fields.h"
#include "model/template_table.h"
#include "model/xml_io.h"

namespace vorax {

namespace {
constexpr const char* kFile = "CodeData.xml";
}

void TAnalyzeTemplateCode::ReadCodes(std::string_view bytes, TTemplateCodes& codes) {
    pugi::xml_document document;
    pugi::xml_node root = TAnalyzeTemplateFile::StreamToNode(bytes, document, kFile);
    std::size_t count = 0;
    for (pugi::xml_node node : root.children()) {
        if (node.type() != pugi::node_element)
            continue;
        RefuseBeyondLimit(++count, kMaxCodeTablesPerFile, "code tables", kFile);
        TTemplateCode& code = codes.AddNew();
        ReadAttributes(node, code, CodeFields(), kFile);
        for (pugi::xml_node child : node.children()) {
            if (std::strcmp(child.name(), "Columns") == 0)
                ReadColumns(child, code);
            else if (std::strcmp(child.name(), "Datas") == 0)
                ReadDatas(child, code);
        }
    }
}

void TAnalyzeTemplateCode::ReadColumns(const pugi::xml_node& node, TTemplateCode& code) {
    // Size and Precision are required only for the two type names held in kInteger and kFloat;
    // other columns keep their default size.
    static const std::string kInteger = Gbk("整型");
    static const std::string kFloat = Gbk("浮点型");
    for (pugi::xml_node element : node.children()) {
        if (element.type() != pugi::node_element)
            continue;
        TTemplateCodeColumn& column = code.Columns.AddNew();
        column.ColumnName = Trim(AttrText(element, "ColumnName"));
        column.ColumnCNName = Trim(AttrText(element, "ColumnCNName"));
        std::string dataType = AttrText(element, "DataType");
        column.DataType = Trim(dataType);
        if (dataType == kInteger || dataType == kFloat) {
            column.Size = RequireInt(AttrText(element, "Size"), "code column Size", kFile);
            column.Precision = RequireInt(AttrText(element, "Precision"), "code column Precision", kFile);
        }
        // A column without a positive Size gets a field of size 1000, while an integer column with
        // Size 10 gets a field of size 10.
        AddColumnField(code.RecordSet, column.ColumnName, column.DataType, column.Size > 0 ? column.Size : 1000);
    }
}

void TAnalyzeTemplateCode::ReadDatas(const pugi::xml_node& node, TTemplateCode& code) {
    TMemDataSet& records = code.RecordSet;
    records.Open();
    // Controls stay disabled while the rows are appended, and First returns to the first record
    // before they are enabled again.
    records.DisableControls();
    std::size_t count = 0;
    for (pugi::xml_node element : node.children()) {
        if (element.type() != pugi::node_element)
            continue;
        RefuseBeyondLimit(++count, kMaxRowsPerCodeTable, "rows in code table " + code.CodeName, kFile);
        records.Append();
        for (pugi::xml_attribute attribute : element.attributes()) {
            // RecId too: a record id taken from the file would make bookmarks ambiguous.
            if (IsHiddenFieldName(attribute.name()))
                continue;
            // A code's values are taken one by one: a bad one is left out, the others stay.
            if (TMemField* field = records.FindField(attribute.name())) {
                try {
                    field->SetAsString(attribute.value());
                } catch (const TDataSetError&) {
                }
            }
        }
        // Each row is posted even when some of its values were refused, so one bad value costs
        // only that field.
        records.Post();
    }
    records.First();
    records.EnableControls();
}

} // namespace vorax
