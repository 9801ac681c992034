// Code tree shapes, award-class filter, picking into the record and multi-choice write-back.
#include "forms/code_nodes.h"

#include <gtest/gtest.h>

#include "base/memdata.h"
#include "base/text.h"
#include "forms/code_picking.h"
#include "forms/data_col.h"
#include "forms_test_util.h"
#include "model/template_table.h"

namespace vorax {
namespace {

// "code<parent code" per node, for compact expectations.
std::string Shape(const std::vector<TCodeNode>& nodes) {
    std::string shape;
    for (const TCodeNode& node : nodes)
        shape += node.Data.Code + "<" + (node.Parent < 0 ? "" : nodes[node.Parent].Data.Code) + " ";
    return shape;
}

const TCodeTreeFields kFields{"CODE", "CODE", "NAME"};

// Rows hold {code, class} pairs; a null Filter builds the tree with no class filter at all.
struct TShapeCase {
    const char* Label;
    std::vector<std::vector<const char*>> Rows;
    const char* Filter; // nullptr: no filter
    const char* Expected;
};

class CodeTreeShapeTest : public ::testing::TestWithParam<TShapeCase> {};

// Each row gets the name "n" and its JZ_CLASS. The filter string stays alive for the whole call
// because BuildCodeNodes takes it by pointer.
TEST_P(CodeTreeShapeTest, NodesHangUnderTheCodeTheyContain) {
    auto table = test::TextRecordSet({"CODE", "NAME", "JZ_CLASS"});
    for (const auto& row : GetParam().Rows) {
        table->Append();
        table->FieldByName("CODE").SetAsString(row[0]);
        table->FieldByName("NAME").SetAsString("n");
        table->FieldByName("JZ_CLASS").SetAsString(row[1]);
        table->Post();
    }
    const std::string filter = GetParam().Filter ? GetParam().Filter : "";
    EXPECT_EQ(Shape(BuildCodeNodes(*table, kFields, GetParam().Filter ? &filter : nullptr)), GetParam().Expected);
}

// A node hangs under the earlier code that is its prefix, e.g. 5202040 under 52020 under 520.
// Filter "1" keeps only class-1 rows, while "-1" keeps every class.
INSTANTIATE_TEST_SUITE_P(
    Cases, CodeTreeShapeTest,
    ::testing::Values(TShapeCase{"TwoRoots", {{"01", ""}, {"0101", ""}, {"02", ""}}, nullptr, "01< 0101<01 02< "},
                      TShapeCase{"ThreeLevels",
                                 {{"520", ""}, {"52020", ""}, {"5202040", ""}, {"530", ""}},
                                 nullptr,
                                 "520< 52020<520 5202040<52020 530< "},
                      // A child listed before its parent cannot find it: both become roots.
                      TShapeCase{"ChildFirst", {{"0101", ""}, {"01", ""}, {"0102", ""}}, nullptr, "0101< 01< 0102<01 "},
                      TShapeCase{"AwardClass", {{"101", "1"}, {"102", "2"}, {"103", "1"}}, "1", "101< 103< "},
                      TShapeCase{"AllClasses", {{"101", "1"}, {"102", "2"}}, "-1", "101< 102< "},
                      // A new builder's empty filter keeps only rows without a class.
                      TShapeCase{"EmptyFilter", {{"101", "1"}, {"102", ""}}, "", "102< "},
                      TShapeCase{"CheckTreeIgnoresClass", {{"101", "1"}, {"102", "2"}}, nullptr, "101< 102< "}),
    [](const auto& info) { return std::string(info.param.Label); });

// Record holds every target field a rule can write. First, Second and Leaf form the chain 520,
// 52020, 5202040.
class CodePickingTest : public ::testing::Test {
protected:
    // As NameAndCodeGoToTheirTargets shows, data1 names the code-table field copied into the
    // column itself, and data2 the field copied into the column named by cname2.
    TDataCol MakeRule(const char* codeTable, const char* data1, const char* data2 = "", const char* cname2 = "") {
        TTemplateTableColumn column;
        column.ColumnName = "XK_NAME";
        column.CodeTable = codeTable;
        column.CodeTable_Code1 = "CODE";
        column.CodeTable_Code2 = "NAME";
        column.CodeTable_Data1 = data1;
        column.CodeTable_Data2 = data2;
        column.CodeTable_CNAME2 = cname2;
        column.XK_FIRCODE = "XK_FIRCODE";
        column.XK_FIRNAME = "XK_FIRNAME";
        column.XK_SECCODE = "XK_SECCODE";
        column.XK_SECNAME = "XK_SECNAME";
        return TDataCol(column, "T_XM_BASEINFO", nullptr);
    }
    std::string Field(const char* name) const { return Utf8(Record->FieldByName(name).AsString()); }
    std::unique_ptr<TMemDataSet> Record = test::TextRecordSet(
        {"XK_NAME", "XK_CODE", "XK_FIRCODE", "XK_FIRNAME", "XK_SECCODE", "XK_SECNAME", "TASK", "TASKCODE"});
    TDataRec First{"520", "520", Gbk("计算机科学技术")};
    TDataRec Second{"52020", "52020", Gbk("人工智能")};
    TDataRec Leaf{"5202040", "5202040", Gbk("模式识别")};
};

struct TLevelCase {
    const char* Label;
    int Depth;        // 3: picked leaf under Second under First; 2: picked Second under First
    bool HasChildren; // the picked node has children
    const char* Expected;
};

class DisciplineLevelTest : public CodePickingTest, public ::testing::WithParamInterface<TLevelCase> {};

TEST_P(DisciplineLevelTest, LevelsComeFromTheNodeAndItsAncestors) {
    TDataCol rule = MakeRule("T_XK_MAJORCODE", "NAME", "CODE", "XK_CODE");
    Record->Append();
    TDataRec shortLeaf{"52021", "52021", Gbk("机器学习")};
    // Depth 3 picks Leaf under Second under First. Depth 2 picks Second when it has children,
    // otherwise the five-character leaf 52021, with First as the parent in both cases.
    TPickedNode picked = GetParam().Depth == 3 ? TPickedNode{&Leaf, &Second, &First, GetParam().HasChildren}
                                               : TPickedNode{GetParam().HasChildren ? &Second : &shortLeaf, &First,
                                                             nullptr, GetParam().HasChildren};
    ASSERT_TRUE(WritePickedCode(rule, picked, *Record, {"CODE", "CODE", "NAME"}));
    EXPECT_EQ(Field("XK_FIRCODE") + "/" + Field("XK_FIRNAME") + "/" + Field("XK_SECCODE") + "/" + Field("XK_SECNAME"),
              GetParam().Expected);
}

// For the seven-character leaf, the first and second levels come from its grandparent and parent.
// For a picked node with children, its parent is the first level and the node itself the second.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisciplineLevelTest,
    ::testing::Values(TLevelCase{"SevenCharacterLeaf", 3, false, "520/计算机科学技术/52020/人工智能"},
                      // A leaf of another length: its parent is the second level, the leaf itself the first.
                      TLevelCase{"ShortLeaf", 2, false, "52021/机器学习/520/计算机科学技术"},
                      TLevelCase{"NodeWithChildren", 2, true, "520/计算机科学技术/52020/人工智能"}),
    [](const auto& info) { return std::string(info.param.Label); });

// The picked leaf's NAME goes to XK_NAME and its CODE to XK_CODE.
TEST_F(CodePickingTest, NameAndCodeGoToTheirTargets) {
    TDataCol rule = MakeRule("T_XK_MAJORCODE", "NAME", "CODE", "XK_CODE");
    Record->Append();
    ASSERT_TRUE(WritePickedCode(rule, {&Leaf, &Second, &First, false}, *Record, {"CODE", "CODE", "NAME"}));
    EXPECT_EQ(Field("XK_NAME"), "模式识别");
    EXPECT_EQ(Field("XK_CODE"), "5202040");
}

// A five-character node with children is pickable in T_XK_MAJORCODE1. In T_XK_MAJORCODE a
// four-character one is not, and T_TJDW accepts only leaves. A rule with an empty data1 writes
// nothing and returns false.
TEST_F(CodePickingTest, NodesWithChildrenArePickedOnlyInDisciplineTables) {
    TDataRec shortNode{"5202", "5202", "x"};
    EXPECT_TRUE(CanPickNode(MakeRule("T_XK_MAJORCODE1", "NAME"), {&Second, &First, nullptr, true}));
    EXPECT_FALSE(CanPickNode(MakeRule("T_XK_MAJORCODE", "NAME"), {&shortNode, &First, nullptr, true}));
    EXPECT_FALSE(CanPickNode(MakeRule("T_TJDW", "NAME"), {&Second, &First, nullptr, true}));
    EXPECT_TRUE(CanPickNode(MakeRule("T_TJDW", "NAME"), {&Leaf, &Second, &First, false}));
    Record->Append();
    EXPECT_FALSE(WritePickedCode(MakeRule("T_TJDW", ""), {&Leaf, nullptr, nullptr, false}, *Record, {}));
}

TEST_F(CodePickingTest, CheckedLeavesAreWrittenAsCodesAndPairs) {
    TDataCol rule = MakeRule("T_RWLY", "NAME", "CODE", "TASKCODE");
    rule.ColumnName = "task";
    Record->Append();
    // Codes and names are trimmed, so " 02 " becomes "02" and the name's trailing space is
    // dropped.
    WriteCheckedCodes(rule, {{" 02 ", "", Gbk("国家计划")}, {"05", "", Gbk("省部委计划 ")}}, *Record,
                      {"CODE", "CODE", "NAME"});
    // Each checked leaf adds "code-name;" to the column itself and "code;" to the second column,
    // and writing an empty list clears the column. The lower-case column name "task" still reaches
    // TASK.
    EXPECT_EQ(Field("TASK"), "02-国家计划;05-省部委计划;");
    EXPECT_EQ(Field("TASKCODE"), "02;05;");
    EXPECT_EQ(SplitChoices(Record->FieldByName("TASK").AsString()).size(), 2u);
    WriteCheckedCodes(rule, {}, *Record, {"CODE", "CODE", "NAME"});
    EXPECT_EQ(Field("TASK"), "");
}

TEST_F(CodePickingTest, BackspaceClearsBothColumns) {
    // The padded second-column name " XK_CODE " still reaches XK_CODE.
    TDataCol rule = MakeRule("T_JZ_XMTYPE", "NAME", "CODE", " XK_CODE ");
    Record->Append();
    Record->FieldByName("XK_NAME").SetAsString("a");
    Record->FieldByName("XK_CODE").SetAsString("1");
    Record->Post();
    ClearCodeColumn(rule, *Record);
    // Clearing puts the posted record back into Edit state and does not post it again.
    EXPECT_EQ(Record->State(), TDataSetState::Edit);
    EXPECT_EQ(Field("XK_NAME"), "");
    EXPECT_EQ(Field("XK_CODE"), "");
}

} // namespace
} // namespace vorax
