/*
 * Tests the project data, digest, status, opinion and commit requests. Save and CommitFields build
 * the post fields, and Digest reads the data digest. SetStatus changes status values before a save
 * or commit. SaveUnderStatus runs one save per status case, each from the reset seed, to pin down
 * which combinations allow editing.
 */
#include "platform_fixture.h"

#include "base/crypto.h"
#include "base/text.h"

namespace vorax::test {
namespace {

class ProjectHandlers : public TPlatformServerTest {
protected:
    static TFields Save(const std::string& xml) {
        return {{"xmguid", Xmguid()}, {"xmpass", Pass()}, {"rwguid", Rwguid()}, {"xml", xml}};
    }
    static TFields CommitFields(const char* state) {
        return {{"xmguid", Xmguid()}, {"xmpass", Pass()}, {"state", state}, {"rwguid", Rwguid()}};
    }
    static std::string Digest() {
        // The keys go in a different order from Ids.
        return GetText("daomodule/getxmxmlmd5.action",
                       {{"xmguid", Xmguid()}, {"rwguid", Rwguid()}, {"xmpass", Pass()}});
    }
};

TEST_F(ProjectHandlers, DataIsZeroUntilSavedThenServedAsPosted) {
    EXPECT_EQ(GetText("daomodule/getxm.action", Ids()), "0");
    // Before any save, the digest answer carries an empty value.
    EXPECT_EQ(Digest(), "xmxml_md5=\n");
    // The & and the multibyte text go through FormEncode and must come back byte for byte.
    const std::string xml = "<Data>\n  <T_XM XM_NAME=\"城市供水 & 管网\"/>\n</Data>\n";
    ASSERT_EQ(PostForm("daomodule/savexmdata.action", Save(xml)), "1");
    EXPECT_EQ(GetText("daomodule/getxm.action", Ids()), xml);
    EXPECT_EQ(GetText("daomodule/getxm.action", Ids(1)), "0") << "other projects keep their own data";
}

TEST_F(ProjectHandlers, DigestOfLfDataIsMd5OfItsCrLfGbkForm) {
    const std::string lf = "<Data>\n<T_XM XM_NAME=\"李镕\"/>\n</Data>";
    ASSERT_EQ(PostForm("daomodule/savexmdata.action", Save(lf)), "1");
    // The posted text has bare \n line ends and no final line end. Its digest is the MD5 of the
    // same text with \r\n line ends, a final \r\n added, and converted to GBK.
    const std::string crlfGbk = Gbk("<Data>\r\n<T_XM XM_NAME=\"李镕\"/>\r\n</Data>\r\n");
    EXPECT_EQ(Digest(), "xmxml_md5=" + Md5Hex(crlfGbk) + "\n");
}

TEST_F(ProjectHandlers, SaveRefusesUnparsableXml) {
    EXPECT_EQ(PostForm("daomodule/savexmdata.action", Save("<Data><open></Data>")), "-7");
    // A refused save leaves the project without data.
    EXPECT_EQ(GetText("daomodule/getxm.action", Ids()), "0");
}

TEST_F(ProjectHandlers, StatusAnswerCarriesTheSixValuesInReadingOrder) {
    SetStatus(0, {{"tjcommit", "Y"}, {"sbnotcommittime", "Y"}});
    EXPECT_EQ(GetText("daomodule/getxmstate.action", Ids()),
              "<xmstate>\n  <xmiscommit>N</xmiscommit>\n  <tjcommit>Y</tjcommit>\n  <comtrol>N</comtrol>\n"
              "  <sbrecommit>N</sbrecommit>\n  <sbnotuploadsize>N</sbnotuploadsize>\n"
              "  <sbnotcommittime>Y</sbnotcommittime>\n</xmstate>\n");
}

TEST_F(ProjectHandlers, OpinionIsNullUntilTheDepartmentWritesOne) {
    EXPECT_NE(GetText("daomodule/gettjcommittext.action", Ids()).find("<TJ_COMMITTEXT>NULL</TJ_COMMITTEXT>"),
              std::string::npos);
    SetStatus(0, {{"tjcommittext", "同意推荐 <一等奖>"}, {"tjcommitdate", "2024-05-28"}});
    std::string answer = GetText("daomodule/gettjcommittext.action", Ids());
    // The stored opinion must come back with < and > escaped.
    EXPECT_NE(answer.find("<TJ_COMMITTEXT>同意推荐 &lt;一等奖&gt;</TJ_COMMITTEXT>"), std::string::npos) << answer;
    EXPECT_NE(answer.find("<TJ_COMMITDATE>2024-05-28</TJ_COMMITDATE>"), std::string::npos);
}

// One status combination to set, and the save answer it must produce.
struct TSaveCase {
    TFields Status;
    const char* Expected;
};

class SaveUnderStatus : public ProjectHandlers, public ::testing::WithParamInterface<TSaveCase> {};

TEST_P(SaveUnderStatus, FollowsTheEditRule) {
    SetStatus(0, GetParam().Status);
    EXPECT_EQ(PostForm("daomodule/savexmdata.action", Save("<Data/>")), GetParam().Expected);
}

// The two comtrol cases differ only in sbnotcommittime: N refuses the save and Y allows it.
// sbrecommit allows the save even with xmiscommit and tjcommit set.
INSTANTIATE_TEST_SUITE_P(
    Status, SaveUnderStatus,
    ::testing::Values(TSaveCase{{}, "1"}, TSaveCase{{{"xmiscommit", "Y"}}, "-4"}, TSaveCase{{{"tjcommit", "Y"}}, "-4"},
                      TSaveCase{{{"comtrol", "Y"}, {"sbnotcommittime", "N"}}, "-4"},
                      TSaveCase{{{"comtrol", "Y"}, {"sbnotcommittime", "Y"}}, "1"},
                      TSaveCase{{{"xmiscommit", "Y"}, {"tjcommit", "Y"}, {"sbrecommit", "Y"}}, "1"}));

TEST_F(ProjectHandlers, CommitLocksTheProjectAndWithdrawingOpensItAgain) {
    ASSERT_EQ(PostForm("daomodule/xmcommit.action", CommitFields("Y")), "1");
    EXPECT_EQ(ProjectState()["status"]["xmiscommit"], "Y");
    EXPECT_EQ(PostForm("daomodule/savexmdata.action", Save("<Data/>")), "-4");
    ASSERT_EQ(PostForm("daomodule/xmcommit.action", CommitFields("N")), "1");
    EXPECT_EQ(PostForm("daomodule/savexmdata.action", Save("<Data/>")), "1");
}

TEST_F(ProjectHandlers, CommitIsRefusedOnceRecommendedOrClosedExceptInEditMode) {
    SetStatus(0, {{"tjcommit", "Y"}});
    EXPECT_EQ(PostForm("daomodule/xmcommit.action", CommitFields("Y")), "-4");
    // tjcommit is set back to N, so only the closed period is left to refuse the commit.
    SetStatus(0, {{"tjcommit", "N"}, {"comtrol", "Y"}, {"sbnotcommittime", "N"}});
    EXPECT_EQ(PostForm("daomodule/xmcommit.action", CommitFields("Y")), "-5");
    SetStatus(0, {{"tjcommit", "Y"}, {"sbrecommit", "Y"}});
    EXPECT_EQ(PostForm("daomodule/xmcommit.action", CommitFields("Y")), "1");
    // A state value such as maybe is refused.
    EXPECT_EQ(PostForm("daomodule/xmcommit.action", CommitFields("maybe")), "-1");
}

} // namespace
} // namespace vorax::test
