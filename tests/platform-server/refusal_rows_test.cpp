// Every project endpoint refuses unknown tasks and projects, wrong check codes and missing keys
// with the code its table gives for that condition.
#include "platform_fixture.h"

#include "base/guid.h"

namespace vorax::test {
namespace {

// Each value names the one key the test corrupts. Missing drops xmguid, UnknownTask and
// UnknownProject give rwguid or xmguid a freshly generated GUID that matches nothing seeded, and
// WrongPass overwrites xmpass.
enum class TBreak { Missing, UnknownTask, UnknownProject, WrongPass };
// Chooses how the fields reach the server: as a query string (Get), as a posted form (Form), or
// through the fixture's Upload helper (Upload).
enum class TMethod { Get, Form, Upload };

// One table row: the endpoint path relative to the server root, how it is called, which key is
// corrupted, and the exact text the server must answer.
struct TRefusalCase {
    const char* Path;
    TMethod Method;
    TBreak Break;
    const char* Expected;
};

// Lets gtest print a row in failure messages; the break shows as its enumerator number, so
// WrongPass prints as "#3".
std::ostream& operator<<(std::ostream& out, const TRefusalCase& c) {
    return out << c.Path << " #" << static_cast<int>(c.Break) << " -> " << c.Expected;
}

// Each parameter is one row of the table below, run against the seeded server that the platform
// fixture provides.
class RefusalRows : public TPlatformServerTest, public ::testing::WithParamInterface<TRefusalCase> {};

// The keys each endpoint sends, in its order, for the first seeded project.
TFields KeysOf(const std::string& path, const TFields& ids) {
    // Looks a key up by linear search and yields an empty string when the key is absent, so a test
    // never fails inside this lookup.
    auto id = [&ids](const char* key) {
        for (const auto& [k, v] : ids)
            if (k == key)
                return v;
        return std::string();
    };
    // The checks go by substring, so their order matters: each path must reach its own branch
    // before the more general ".php" one.
    if (path.find("getxmxmlmd5") != std::string::npos)
        return {{"xmguid", id("xmguid")}, {"rwguid", id("rwguid")}, {"xmpass", id("xmpass")}};
    // Both save endpoints send the same keys with a minimal XML body, so only the corrupted key
    // can make them refuse.
    if (path.find("savexmdata") != std::string::npos || path.find("saveattachlist") != std::string::npos)
        return {{"xmguid", id("xmguid")}, {"xmpass", id("xmpass")}, {"rwguid", id("rwguid")}, {"xml", "<Main/>"}};
    if (path.find("deleteattachfile") != std::string::npos)
        return {{"xmguid", id("xmguid")},
                {"scguid", "{00000000-0000-0000-0000-000000000001}"},
                {"xmpass", id("xmpass")},
                {"rwguid", id("rwguid")}};
    // Besides the ids, xmcommit takes a state value, here "Y".
    if (path.find("xmcommit") != std::string::npos)
        return {{"xmguid", id("xmguid")}, {"xmpass", id("xmpass")}, {"state", "Y"}, {"rwguid", id("rwguid")}};
    // These two endpoints take a type value, here "0".
    if (path.find("createpdffile") != std::string::npos || path.find("xmcomplete") != std::string::npos)
        return {{"xmguid", id("xmguid")}, {"xmpass", id("xmpass")}, {"rwguid", id("rwguid")}, {"type", "0"}};
    if (path.find("getattachfile") != std::string::npos || path.find("xmpreview") != std::string::npos)
        return {
            {"xmguid", id("xmguid")}, {"xmpass", id("xmpass")}, {"scguid", "{00000000-0000-0000-0000-000000000001}"}};
    // Both .php upload endpoints take the full attachment description along with the three ids, so
    // a refusal comes from the corrupted key rather than a missing attachment field.
    if (path.find(".php") != std::string::npos)
        return {{"xmguid", id("xmguid")},
                {"rwguid", id("rwguid")},
                {"xmpass", id("xmpass")},
                {"rwsort", "1"},
                {"scguid", "{00000000-0000-0000-0000-000000000002}"},
                {"md5", "8D777F385D3DFEC8815D20F7496026DC"},
                {"filetype", "pdf"},
                {"filesize", "4"},
                {"filename", "a.pdf"},
                {"fid", "1"},
                {"fileds", "d"}};
    // Paths no branch above matches (getxm, getxmstate, gettjcommittext, getxmpdflist,
    // getattachlist) receive the seeded ids as Ids() returns them.
    return ids;
}

// Builds the endpoint's normal request, corrupts exactly one key according to the row, sends it,
// and compares the whole answer with the row's code.
TEST_P(RefusalRows, AnswerTheTableCode) {
    const TRefusalCase& c = GetParam();
    TFields fields = KeysOf(c.Path, Ids());
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        // Erasing invalidates the iterator, so the loop stops right away; the other breaks leave
        // the loop running and change only the value of the key they name.
        if (c.Break == TBreak::Missing && it->first == "xmguid") {
            fields.erase(it);
            break;
        }
        // If the endpoint does not send the named key (getattachfile has no rwguid, for example),
        // the request goes out unchanged, so rows only pair a break with a key the endpoint sends.
        if (c.Break == TBreak::UnknownTask && it->first == "rwguid")
            it->second = NewGuidText();
        if (c.Break == TBreak::UnknownProject && it->first == "xmguid")
            it->second = NewGuidText();
        if (c.Break == TBreak::WrongPass && it->first == "xmpass")
            it->second = "WRONG9";
    }
    // Holds the response body as text, so the comparison covers the exact body and not just a
    // status.
    std::string answer;
    if (c.Method == TMethod::Get)
        answer = GetText(c.Path, fields);
    else if (c.Method == TMethod::Form)
        answer = PostForm(c.Path, fields);
    else
        answer = Upload(c.Path, fields, "data");
    // The comparison is exact: getxmxmlmd5 with a wrong pass must answer "xmxml_md5=" followed by
    // a newline, and createpdffile puts "state=" before its number.
    EXPECT_EQ(answer, c.Expected);
}

// One-letter aliases keep each row of the table on a single line.
constexpr TMethod G = TMethod::Get, F = TMethod::Form, U = TMethod::Upload;
constexpr TBreak M = TBreak::Missing, T = TBreak::UnknownTask, P = TBreak::UnknownProject, W = TBreak::WrongPass;

// The same fault gets different codes at different endpoints; for example, an unknown task is -2
// at getxm, -8 at savexmdata and -6 at xmcommit. Each row therefore fixes the code for its own
// endpoint.
INSTANTIATE_TEST_SUITE_P(Endpoints, RefusalRows,
                         ::testing::Values(TRefusalCase{"daomodule/getxm.action", G, T, "-2"},
                                           TRefusalCase{"daomodule/getxm.action", G, P, "-3"},
                                           TRefusalCase{"daomodule/getxm.action", G, W, "-4"},
                                           TRefusalCase{"daomodule/getxmxmlmd5.action", G, W, "xmxml_md5=\n"},
                                           TRefusalCase{"daomodule/getxmstate.action", G, M, "-1"},
                                           TRefusalCase{"daomodule/getxmstate.action", G, T, "-2"},
                                           TRefusalCase{"daomodule/getxmstate.action", G, P, "-3"},
                                           TRefusalCase{"daomodule/getxmstate.action", G, W, "-4"},
                                           TRefusalCase{"daomodule/gettjcommittext.action", G, W, "-1"},
                                           TRefusalCase{"daomodule/getxmpdflist.action", G, M, "-1"},
                                           TRefusalCase{"daomodule/getxmpdflist.action", G, P, "-2"},
                                           TRefusalCase{"daomodule/getxmpdflist.action", G, W, "-3"},
                                           TRefusalCase{"daomodule/getattachlist.action", G, M, "-1"},
                                           TRefusalCase{"daomodule/getattachlist.action", G, P, "-2"},
                                           TRefusalCase{"daomodule/getattachlist.action", G, W, "-3"},
                                           TRefusalCase{"daomodule/savexmdata.action", F, M, "-1"},
                                           TRefusalCase{"daomodule/savexmdata.action", F, P, "-2"},
                                           TRefusalCase{"daomodule/savexmdata.action", F, W, "-3"},
                                           TRefusalCase{"daomodule/savexmdata.action", F, T, "-8"},
                                           TRefusalCase{"daomodule/saveattachlist.action", F, M, "-1"},
                                           TRefusalCase{"daomodule/saveattachlist.action", F, P, "-2"},
                                           TRefusalCase{"daomodule/saveattachlist.action", F, W, "-3"},
                                           TRefusalCase{"daomodule/deleteattachfile.action", F, M, "-1"},
                                           TRefusalCase{"daomodule/deleteattachfile.action", F, T, "-2"},
                                           TRefusalCase{"daomodule/deleteattachfile.action", F, P, "-3"},
                                           TRefusalCase{"daomodule/deleteattachfile.action", F, W, "-5"},
                                           TRefusalCase{"daomodule/xmcommit.action", F, M, "-1"},
                                           TRefusalCase{"daomodule/xmcommit.action", F, P, "-2"},
                                           TRefusalCase{"daomodule/xmcommit.action", F, W, "-3"},
                                           TRefusalCase{"daomodule/xmcommit.action", F, T, "-6"},
                                           TRefusalCase{"daomodule/uploadxmattachfile.php", U, M, "-1"},
                                           TRefusalCase{"daomodule/uploadxmattachfile.php", U, P, "-2"},
                                           TRefusalCase{"daomodule/uploadxmattachfile.php", U, T, "-3"},
                                           TRefusalCase{"daomodule/uploadxmattachfile.php", U, W, "-6"},
                                           TRefusalCase{"daomodule/uploadxmpdffile.php", U, M, "-1"},
                                           TRefusalCase{"daomodule/uploadxmpdffile.php", U, P, "-2"},
                                           TRefusalCase{"daomodule/uploadxmpdffile.php", U, T, "-3"},
                                           TRefusalCase{"daomodule/uploadxmpdffile.php", U, W, "-6"},
                                           TRefusalCase{"daomodule/getattachfile.action", G, M, "-1"},
                                           TRefusalCase{"daomodule/getattachfile.action", G, P, "-2"},
                                           TRefusalCase{"daomodule/getattachfile.action", G, W, "-3"},
                                           TRefusalCase{"daomodule/xmpreview.action", G, P, "-2"},
                                           TRefusalCase{"daomodule/xmpreview.action", G, W, "-3"},
                                           TRefusalCase{"daomodule/createpdffile.action", G, M, "state=-1"},
                                           TRefusalCase{"daomodule/createpdffile.action", G, P, "state=-2"},
                                           TRefusalCase{"daomodule/createpdffile.action", G, W, "state=-3"},
                                           TRefusalCase{"daomodule/createpdffile.action", G, T, "state=-4"},
                                           TRefusalCase{"daomodule/xmcomplete.action", G, M, "-1"},
                                           TRefusalCase{"daomodule/xmcomplete.action", G, P, "-2"},
                                           TRefusalCase{"daomodule/xmcomplete.action", G, W, "-3"},
                                           TRefusalCase{"daomodule/xmcomplete.action", G, T, "-4"}));

} // namespace
} // namespace vorax::test
