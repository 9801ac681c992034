// Template files that ask for far more than any real template holds are refused before they take
// the memory, with a message that names the file and the limit.
#include "base/content_limits.h"
#include "model/analyze_template_data.h"
#include "model/xml_io.h"
#include "model_test_util.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vorax {
namespace {

using test::Gb2312Xml;

// Appends `part` to one buffer `times` times, reserving the full size first so the large bodies
// below are built without repeated growth; for example Repeat("<F/>", 3) gives "<F/><F/><F/>", and
// a count of zero gives an empty string.
std::string Repeat(const std::string& part, std::size_t times) {
    std::string out;
    out.reserve(part.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += part;
    return out;
}

// One refused file: Name becomes the test name suffix, FileName is passed to the loader and must
// come back from the error, and Refusal is a phrase the error message must contain.
struct TBombCase {
    const char* Name;
    const char* FileName;
    // Built only when the case runs.
    std::string (*Body)();
    const char* Refusal;
};

class XmlBombTest : public ::testing::TestWithParam<TBombCase> {};

// The load must end in a TReadError; reaching ADD_FAILURE means the file was accepted, and an
// exception of any other type leaves the catch and fails the test as well.
TEST_P(XmlBombTest, IsRefusedNamingFileAndLimit) {
    TTemplateData data;
    try {
        // Body is called here, so each large document exists only while its own case runs.
        TAnalyzeTemplateData::LoadDefinitionFile(GetParam().Body(), data, GetParam().FileName);
        ADD_FAILURE() << "read";
    } catch (const TReadError& error) {
        EXPECT_EQ(error.FileName(), GetParam().FileName);
        EXPECT_THAT(error.what(), ::testing::HasSubstr(GetParam().Refusal));
        EXPECT_THAT(error.what(), ::testing::HasSubstr("the limit for a template or project file"));
    }
}

// Counting the root element, the first case holds kMaxXmlElements plus one elements, as the Event
// case does with an explicit plus one; the other cases put one item more than their limit into a
// single file, form or table, and the DataTable case is padded with 1 MiB of spaces beyond
// kMaxXmlFileBytes.
INSTANTIATE_TEST_SUITE_P(
    Files, XmlBombTest,
    ::testing::Values(
        TBombCase{"ElementsInDataControl", "DataControl.xml",
                  [] { return Gb2312Xml("<DataControl>" + Repeat("<F/>", kMaxXmlElements) + "</DataControl>"); },
                  "more than 1000000 elements"},
        TBombCase{"Forms", "DataControl.xml",
                  [] {
                      // Each F carrying a FormName is one form, so kMaxFormsPerFile plus one of
                      // them exceeds the form limit.
                      return Gb2312Xml("<DataControl>" + Repeat("<F FormName=\"x\"/>", kMaxFormsPerFile + 1) +
                                       "</DataControl>");
                  },
                  "more than 5000 forms"},
        TBombCase{"ControlsOnAForm", "DataControl.xml",
                  [] {
                      // All the labels sit on the one form named A, which is why the expected
                      // message names form A.
                      return Gb2312Xml("<DataControl><F FormName=\"A\">" +
                                       Repeat("<TcxLabel><P Name=\"l\"/></TcxLabel>", kMaxControlsPerForm + 1) +
                                       "</F></DataControl>");
                  },
                  "more than 20000 controls on form A"},
        TBombCase{"CodeTables", "CodeData.xml",
                  [] {
                      // Each C carrying a CodeName is one code table, one more than
                      // kMaxCodeTablesPerFile.
                      return Gb2312Xml("<CodeData>" + Repeat("<C CodeName=\"c\"/>", kMaxCodeTablesPerFile + 1) +
                                       "</CodeData>");
                  },
                  "more than 10000 code tables"},
        TBombCase{"RowsOfACodeTable", "CodeData.xml",
                  [] {
                      // The table declares the single column v, so each D row sets v; the table is
                      // named c, as the expected message says.
                      return Gb2312Xml(
                          "<CodeData><C CodeName=\"c\"><Columns><Col ColumnName=\"v\" DataType=\"s\"/></Columns>"
                          "<Datas>" +
                          Repeat("<D v=\"1\"/>", kMaxRowsPerCodeTable + 1) + "</Datas></C></CodeData>");
                  },
                  "more than 200000 rows in code table c"},
        TBombCase{"ElementsInEvent", "Event.xml",
                  [] { return Gb2312Xml("<Event>" + Repeat("<E/>", kMaxXmlElements + 1) + "</Event>"); },
                  "more than 1000000 elements"},
        TBombCase{
            "SizeOfDataTable", "DataTable.xml",
            [] { return Gb2312Xml("<DataTable>" + std::string(kMaxXmlFileBytes + (1 << 20), ' ') + "</DataTable>"); },
            "more than 128 MB"}),
    [](const auto& info) { return std::string(info.param.Name); });

// 5000 labels on one form, a quarter of the 20000 named in the refusal message, must still load
// without an exception.
TEST(XmlLimitsTest, ATemplateNearTheLimitsStillReads) {
    TTemplateData data;
    EXPECT_NO_THROW(TAnalyzeTemplateData::LoadDefinitionFile(
        Gb2312Xml("<DataControl><F FormName=\"A\">" + Repeat("<TcxLabel><P Name=\"l\"/></TcxLabel>", 5000) +
                  "</F></DataControl>"),
        data, "DataControl.xml"));
}

} // namespace
} // namespace vorax
