/*
 * Checks how forms become tree nodes: their captions, parents and visibility. It also checks the
 * T_TREE_SET table that records visibility per form, and the data set entries forms are given. The
 * fixture loads the first project of the award3 sample. MakeItems walks every form in file order:
 * it ensures a data set entry, makes a frame item and syncs tree visibility. It reads whether the
 * tree table is fresh once, before the first form. FormTreeNodes then builds the nodes from the
 * data and those items.
 */
#include "forms/form_tree.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "model/analyze_template_data.h"
#include "model/frame_item.h"
#include "model/save_template_data.h"
#include "support/test_env.h"

namespace vorax {
namespace {

// The filled sample project with the frame items the editor makes, in file order.
class FormTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto folder = test::SharedSamples() / "award3" / "project";
        Awards = TAnalyzeTemplateData::LoadProjectFile(ProjectFilePath(folder), folder, "");
        ASSERT_TRUE(Awards && !Awards->Empty());
        Data = &Awards->Items(0);
    }

    void MakeItems() {
        // The flag is read before any form is synced, so every form sees the tree table as it was
        // at the start.
        const bool fresh = TreeSetFresh(*Data);
        for (const auto& form : Data->Forms) {
            FormDataSet(*Data, *form);
            Items.Add(MakeFrameItem(*Data, *form));
            // TreeSetFresh is called once, before the loop.
            SyncTreeVisibility(*Data, *form, fresh);
        }
    }

    // "caption < parent caption" per node, UTF-8.
    std::vector<std::string> Tree(bool always) const {
        std::vector<std::string> lines;
        const auto nodes = FormTreeNodes(*Data, Items, always);
        for (const TFormNode& node : nodes)
            lines.push_back(Utf8(node.Text) + (node.Parent < 0 ? "" : " < " + Utf8(nodes[node.Parent].Text)));
        return lines;
    }

    // The T_TREE_SET entry must exist: the result of Find is dereferenced without a check.
    TMemDataSet& TreeSet() const { return *Data->DataSets.Find("T_TREE_SET")->RecordSet; }

    std::unique_ptr<TTemplateAWards> Awards;
    TTemplateData* Data = nullptr;
    TFrameItems Items;
};

TEST_F(FormTreeTest, SampleTreeHidesTheFormsOfOtherCategories) {
    MakeItems();
    const std::vector<std::string> expected{
        "填写说明",
        "一、项目基本情况",
        "二、项目简介",
        "三、项目详细内容",
        "1.主要科技创新 < 三、项目详细内容",
        "2.客观评价  < 三、项目详细内容",
        "3.经济效益 < 三、项目详细内容",
        "4.主要应用单位情况 < 三、项目详细内容",
        "四、主要完成人情况",
        "完成人情况汇总 < 四、主要完成人情况",
        "五、主要完成单位情况",
        "六、代表性论文专著目录",
        "七、知识产权证明目录",
        "八、推荐单位意见",
        "附件清单",
    };
    // Forms whose category differs from the filter value "技术开发类" are left out of the tree. Every
    // form still gets a frame item.
    EXPECT_EQ(Tree(false), expected);
    EXPECT_EQ(Utf8(Data->Info.TreeFilterValue), "技术开发类");
    EXPECT_EQ(Items.Count(), Data->Forms.Count());
}

TEST_F(FormTreeTest, ParentNamingNoCaptionGivesNoNode) {
    // A parent name that matches no caption removes the form from the tree altogether; it does not
    // become a root.
    Data->Forms.Find("T_XM_UNIT")->ParentFormName = Gbk("没有这个表单");
    Data->Forms.Find("T_XM_BENEFIT")->ParentFormName = Gbk(" 三、项目详细内容 ");
    MakeItems();
    const auto tree = Tree(false);
    EXPECT_EQ(std::count(tree.begin(), tree.end(), "五、主要完成单位情况"), 0);
    EXPECT_EQ(std::count(tree.begin(), tree.end(), "3.经济效益 < 三、项目详细内容"), 1) << "parent name is trimmed";
}

TEST_F(FormTreeTest, WithoutTheOptionEveryFormIsShownUnlessForced) {
    // With this option "N", the tree shows 18 nodes. Passing always=true shows 17, leaving out the
    // one form marked invisible.
    Data->Info.IsTreeNodeVisible = "N";
    MakeItems();
    EXPECT_EQ(Tree(false).size(), 18u);
    // The tree table is not read back: only GCGK is invisible in the shipped definitions.
    EXPECT_EQ(Tree(true).size(), 17u) << "a rebuild always leaves out forms marked invisible";
}

TEST_F(FormTreeTest, FreshTreeTableReceivesOneRowPerGroupedForm) {
    // The tree table is emptied first, so MakeItems treats it as fresh and writes a row for each
    // grouped form.
    TreeSet().Open();
    while (!TreeSet().IsEmpty())
        TreeSet().Delete();
    MakeItems();
    std::vector<std::string> rows;
    for (TreeSet().First(); !TreeSet().Eof(); TreeSet().Next())
        rows.push_back(TreeSet().FieldByName("FORMNAME").AsString() + "/" +
                       TreeSet().FieldByName("FORMTYPE").AsString() + "/" +
                       TreeSet().FieldByName("FORMISVISIBLE").AsString());
    const std::vector<std::string> expected{"T_XM_BASEINFO/OK/Y", "T_XM_BENEFIT/1/Y", "SHXY/2/Y",
                                            "KPCX/4/Y",           "GCGK/8/N",         "T_XM_APPLY/1/Y"};
    EXPECT_EQ(rows, expected);
    // The shipped definitions hide only GCGK.
    EXPECT_EQ(Tree(false).size(), 17u);
}

TEST_F(FormTreeTest, FormWithoutEntryGetsOneNamedAfterItsTable) {
    // With its entry removed, the paper form gets a new entry named "DST_" plus its table name,
    // over that table's record set. A second call returns the same entry. TXSM gets nullptr.
    Data->DataSets.Remove(Data->DataSets.Find("T_XM_PAPER"));
    const TTemplateDataSet* entry = FormDataSet(*Data, *Data->Forms.Find("T_XM_Paper"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->EntryName, "DST_XM_PAPER");
    EXPECT_EQ(entry->RecordSet, &Data->Tables.Find("T_XM_PAPER")->RecordSet);
    EXPECT_EQ(FormDataSet(*Data, *Data->Forms.Find("T_XM_Paper")), entry);
    EXPECT_EQ(FormDataSet(*Data, *Data->Forms.Find("TXSM")), nullptr);
}

TEST(FormTypes, OnlyTheKnownKindsMakeAFrame) {
    // Six form types have a frame; the other two tested types and the empty string do not.
    for (const char* type : {"单行自由", "多行自由", "论著多行", "多行列表", "大文本", "帮助说明"})
        EXPECT_TRUE(FormTypeHasFrame(Gbk(type))) << type;
    for (const char* type : {"说明文字", "多行汇总", ""})
        EXPECT_FALSE(FormTypeHasFrame(Gbk(type))) << type;
}

} // namespace
} // namespace vorax
