/*
 * Tests the helpers behind the project edit screen: the rule that decides from the status flags
 * whether a project can still be edited, how the material upload URL is assembled from the edit
 * inputs and one file, and how the unit code is cut out of a longer number. Each status case is
 * built field by field from an empty TProjectStatus, so any field not listed stays empty.
 */
#include "forms/xm_edit_inputs.h"

#include <gtest/gtest.h>

#include "forms/record_materials.h"

namespace vorax {
namespace {

struct TStatusCase {
    const char* Name;
    TProjectStatus Status;
    bool Editable;
};

// Sets each named string member of a default status through its member pointer. For example
// {{&S::xmiscommit, "Y"}} gives a status with only that flag set.
TProjectStatus With(std::initializer_list<std::pair<std::string TProjectStatus::*, const char*>> values) {
    TProjectStatus status;
    for (const auto& [field, value] : values)
        status.*field = value;
    return status;
}

class EditRuleTest : public ::testing::TestWithParam<TStatusCase> {};

TEST_P(EditRuleTest, FollowsTheStatusValues) {
    EXPECT_EQ(IsProjectEditable(GetParam().Status), GetParam().Editable);
}

using S = TProjectStatus;
// The cases show the rule. A submitted or recommended project is locked, but sbrecommit "Y"
// reopens a submitted one. A closed one (comtrol "Y") is locked only when sbnotcommittime is
// exactly "N".
INSTANTIATE_TEST_SUITE_P(
    Status, EditRuleTest,
    ::testing::Values(TStatusCase{"fresh", {}, true}, TStatusCase{"submitted", With({{&S::xmiscommit, "Y"}}), false},
                      TStatusCase{"submitted_department_edit", With({{&S::xmiscommit, "Y"}, {&S::sbrecommit, "Y"}}),
                                  true},
                      TStatusCase{"recommended", With({{&S::tjcommit, "Y"}}), false},
                      TStatusCase{"closed", With({{&S::comtrol, "Y"}, {&S::sbnotcommittime, "N"}}), false},
                      TStatusCase{"closed_time_unknown", With({{&S::comtrol, "Y"}, {&S::sbnotcommittime, ""}}), true},
                      TStatusCase{"closed_time_open", With({{&S::comtrol, "Y"}, {&S::sbnotcommittime, "Y"}}), true},
                      // Exact comparisons: a lower-case "y" is not "Y".
                      TStatusCase{"lower_case", With({{&S::xmiscommit, "y"}}), true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(MaterialUploadUrl, KeysInOrderWithEncodedNameAndDescription) {
    TXmEditInputs inputs;
    inputs.BaseURL = "http://127.0.0.1:8/";
    inputs.xmguid = "{X}";
    inputs.rwguid = "{R}";
    inputs.xmpass = "7Q3K9D";
    inputs.isedit = "EDIT";
    TMaterialFile file;
    file.FilePath = "/nonexistent/a.pdf";
    file.FileName = "a b1.pdf";
    file.FileGuid = "{G}";
    file.Description = "d";
    file.AttachSort = "6-知识产权证明";
    // The file does not exist, so md5 is empty and filesize is 0. rwsort takes the part of
    // AttachSort before "-", and fid is the third argument. In the name, the space and the digit
    // are both percent-encoded, giving a%20b%31.pdf.
    EXPECT_EQ(MaterialUploadUrl(inputs, file, 3),
              "http://127.0.0.1:8/daomodule/uploadxmattachfile.php?xmguid={X}&rwguid={R}&xmpass=7Q3K9D&rwsort=6"
              "&scguid={G}&md5=&filetype=pdf&filesize=0&isedit=EDIT&filename=a%20b%31.pdf&fid=3&fileds=d");
}

// Takes characters 5 to 8. A 4-character number gives "", and a 6-character one gives only the 2
// characters that exist.
TEST(UnitCode, CharactersFiveToEight) {
    EXPECT_EQ(UnitCodeOf("20241036030027"), "1036");
    EXPECT_EQ(UnitCodeOf("2024"), "");
    EXPECT_EQ(UnitCodeOf("202410"), "10");
}

} // namespace
} // namespace vorax
