// The tag-by-tag reader of data files gives the attributes the tree parser gives, and refuses what
// it refuses.
#include "model/xml_pull_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "model/xml_io.h"
#include "model/xml_text.h"
#include "model_test_util.h"

namespace vorax {
namespace {

using test::Gb2312Xml;

// "table/row: name=value;…" for every element two levels below the root.
using TRows = std::vector<std::string>;

// Gives the "table/row:" prefix; the attributes are then appended as " name=value;".
std::string RowText(std::string_view table, std::string_view row) {
    return std::string(table) + "/" + std::string(row) + ":";
}

// Walks the tree: each child of the root is a table and each element child of a table is a row;
// text, comments, CDATA and processing instructions between the rows are skipped.
TRows ByTree(const std::string& bytes) {
    pugi::xml_document document;
    TRows rows;
    for (pugi::xml_node table : ParseXmlBytes(bytes, document, "Data.xml").children()) {
        for (pugi::xml_node row : table.children()) {
            if (row.type() != pugi::node_element)
                continue;
            std::string text = RowText(table.name(), row.name());
            for (pugi::xml_attribute a : row.attributes())
                text += std::string(" ") + a.name() + "=" + a.value() + ";";
            rows.push_back(text);
        }
    }
    return rows;
}

// converted stays in scope for as long as the reader is used.
TRows ByPull(const std::string& bytes) {
    std::string converted;
    TXmlPullReader xml(PrepareXmlText(bytes, converted, "Data.xml"), "Data.xml");
    TRows rows;
    // The first Next reads the root's start tag; then each Start at the next level is a table, and
    // each Start inside a table is a row.
    xml.Next();
    while (xml.Next() == TXmlPullReader::TToken::Start) {
        const std::string table(xml.Name());
        while (xml.Next() == TXmlPullReader::TToken::Start) {
            std::string text = RowText(table, xml.Name());
            for (const auto& a : xml.Attributes())
                text += " " + std::string(a.Name) + "=" + std::string(a.Value) + ";";
            rows.push_back(text);
            // Skipping the rest of the row means nested elements such as x and y are not counted
            // as rows, which matches the tree walk that looks only two levels down.
            xml.SkipElement();
        }
    }
    return rows;
}

struct TDocument {
    const char* Name;
    std::string Bytes;
};

class PullReaderAgrees : public ::testing::TestWithParam<TDocument> {};

// The tree result must be non-empty, so that two empty lists cannot count as agreement.
TEST_P(PullReaderAgrees, WithTheTreeParser) {
    const TRows tree = ByTree(GetParam().Bytes);
    EXPECT_FALSE(tree.empty());
    EXPECT_EQ(ByPull(GetParam().Bytes), tree);
}

// Among these cases, MarkupBetweenRows must give only the row with A="yes", since the other r
// appears only inside a comment and inside CDATA, and NestedContentOfRowsAndTables checks that the
// contents of a row are not read as rows.
INSTANTIATE_TEST_SUITE_P(
    Documents, PullReaderAgrees,
    ::testing::Values(
        TDocument{"SelfClosingAndOpenRows", Gb2312Xml("<Data><T><r A=\"1\" B=\"\"/><r A='2'></r></T><U/></Data>")},
        TDocument{"EscapesAndReferences",
                  Gb2312Xml("<Data><T><r A=\"&lt;&gt;&amp;&quot;&apos;\" B=\"a&#xA;b&#10;c\" C=\"&#20013;&#x6587;\""
                            " D=\"&unknown; &#xZZ; & alone\"/></T></Data>")},
        TDocument{"LineBreaksAndTabsInValues", Gb2312Xml("<Data><T><r A=\"a\r\nb\rc\nd\te\"/></T></Data>")},
        TDocument{"GbkText", Gb2312Xml("<Data><T><r " + Gbk("名称") + "=\"" + Gbk("城市供水管网") + "\"/></T></Data>")},
        TDocument{"MarkupBetweenRows",
                  Gb2312Xml("<!DOCTYPE Data [<!ENTITY x \"y\">]><!-- c --><Data><?pi x?><T>text<!-- <r/> -->"
                            "<![CDATA[<r A=\"no\"/>]]><r A=\"yes\"/>\n  </T></Data>")},
        TDocument{"NestedContentOfRowsAndTables",
                  Gb2312Xml("<Data><T><r A=\"1\"><x B=\"2\"><y/></x></r><r A=\"3\"/></T><V><r C=\"4\"/></V></Data>")},
        TDocument{"Utf8WithByteOrderMark",
                  "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><Data><T><r A=\"中文\"/></T></Data>"},
        TDocument{"BlanksInsideTags", Gb2312Xml("<Data ><T\n><r\tA = \"1\"\r\nB='2' /></T ></Data\n>")}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TMalformed {
    const char* Name;
    std::string Bytes;
};

class PullReaderRefuses : public ::testing::TestWithParam<TMalformed> {};

// Both readers must throw; the pull reader's error must also name Data.xml and give an offset of
// zero or more.
TEST_P(PullReaderRefuses, WhatTheTreeParserRefuses) {
    EXPECT_THROW(ByTree(GetParam().Bytes), TReadError);
    try {
        ByPull(GetParam().Bytes);
        ADD_FAILURE() << "read without complaint";
    } catch (const TReadError& error) {
        EXPECT_EQ(error.FileName(), "Data.xml");
        EXPECT_GE(error.Offset(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, PullReaderRefuses,
                         ::testing::Values(TMalformed{"Truncated", Gb2312Xml("<Data><T><r A=\"1\"/><r A=\"2")},
                                           TMalformed{"RootNeverClosed", Gb2312Xml("<Data><T><r A=\"1\"/></T>")},
                                           TMalformed{"EndTagMismatch", Gb2312Xml("<Data><T><r A=\"1\"/></U></Data>")},
                                           TMalformed{"ValueWithoutQuotes", Gb2312Xml("<Data><T><r A=1/></T></Data>")},
                                           TMalformed{"AttributeWithoutValue", Gb2312Xml("<Data><T><r A/></T></Data>")},
                                           TMalformed{"UnterminatedComment",
                                                      Gb2312Xml("<Data><T><!-- <r A=\"1\"/></T></Data>")},
                                           TMalformed{"NoRootElement", Gb2312Xml("<!-- nothing -->")}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace vorax
