/*
 * Exercises CheckTemplateUpdate and GetDataXmlMD5 of TUpAndLoad against the scripted test server.
 * The template fixture points the loader at the server and fixes the package path under the
 * program folder. It reads the announced version, template path and digest from the server's
 * seeded JSON, and AnnounceVersion replaces the version answer with a hand-written one. Each case
 * checks the result ("" for no update, the package path after an install, "-1" on failure), along
 * with the files left behind, the template requests the server received and the boxes shown. The
 * digest fixture builds the project digest address from the first seeded project.
 */
#include "transfer_test.h"

#include "server/up_and_load.h"

namespace vorax::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const char* const kVersionPath = "xmdata/gettemplateversion.jsp";

class TTemplateCheckTest : public TTransferTest {
protected:
    void SetUp() override {
        TTransferTest::SetUp();
        FLoader.BaseURL = Server().BaseUrl();
        // The loader writes the package to exactly this path, braces included, as the install
        // tests compare.
        FPackage = ProgramFolder() / "xm" / "{X}{R}.dat";
    }

    std::string Check(const std::string& localVersion) {
        return FLoader.CheckTemplateUpdate(Server().Url(kVersionPath) + "?rwguid=" + Server().Rwguid(), localVersion,
                                           FPackage);
    }

    std::string Announced() const { return Server().Seeded()["task"]["templateVersion"]; }
    std::string TemplateUrl() const { return Server().Url(Server().Seeded()["task"]["templatePath"]); }
    std::string TemplateMd5() const { return Server().Seeded()["task"]["templateMd5"]; }
    std::filesystem::path Download() const {
        const std::string path = Server().Seeded()["task"]["templatePath"];
        // The downloaded file keeps the last path segment of templatePath and lands directly in
        // the program folder.
        return ProgramFolder() / path.substr(path.rfind('/') + 1);
    }
    // The answer starts with two blank CRLF lines, followed by one line of semicolon-separated
    // Name=value items.
    void AnnounceVersion(const std::string& items) { PlanAnswer(kVersionPath, "\r\n\r\n" + items + "\r\n"); }

    TUpAndLoad FLoader;
    std::filesystem::path FPackage;
};

TEST_F(TTemplateCheckTest, TheSameVersionApartFromBlanksDownloadsNothing) {
    // Blanks around the local version are ignored, so equal versions return "" and no request goes
    // to xmdata/template/.
    EXPECT_EQ(Check("  " + Announced() + " "), "");
    EXPECT_FALSE(std::filesystem::exists(FPackage));
    EXPECT_FALSE(std::filesystem::exists(Download()));
    EXPECT_THAT(Server().TakeRequests("xmdata/template/"), IsEmpty());
}

TEST_F(TTemplateCheckTest, ANewerVersionIsDownloadedVerifiedAndCopiedToThePackagePath) {
    EXPECT_EQ(Check(""), FPackage.string());
    EXPECT_EQ(FileMD5(FPackage), TemplateMd5());
    // After an install, both the download and its copy at the package path exist.
    EXPECT_EQ(FileMD5(Download()), TemplateMd5()) << "the download stays in the program folder";
    EXPECT_EQ(FLoader.TemplateVersion, Announced());
    EXPECT_THAT(FUi.Messages(), IsEmpty());
}

TEST_F(TTemplateCheckTest, AnEmptyDigestInstallsTheDownloadUnverified) {
    // The local version is the seeded one while the announcement says 99, so an update is due; an
    // empty MD5 item skips the digest check.
    AnnounceVersion("Version=99;Downloadpath=" + TemplateUrl() + ";MD5=");
    EXPECT_EQ(Check(Announced()), FPackage.string());
    EXPECT_EQ(FileMD5(FPackage), TemplateMd5());
    EXPECT_EQ(FLoader.TemplateVersion, "99");
}

TEST_F(TTemplateCheckTest, AWrongDigestTwiceDeletesTheDownloadAndFails) {
    // The announced digest differs from the file's, so each of the two attempts fails
    // verification.
    AnnounceVersion("Version=99;Downloadpath=" + TemplateUrl() + ";MD5=00000000000000000000000000000000");
    EXPECT_EQ(Check(Announced()), "-1");
    EXPECT_FALSE(std::filesystem::exists(Download()));
    EXPECT_FALSE(std::filesystem::exists(FPackage));
    // Each download asks for the size first: two downloads, four requests.
    EXPECT_EQ(Server().TakeRequests("xmdata/template/").size(), 4u);
}

TEST_F(TTemplateCheckTest, ALowerCaseDigestDoesNotMatch) {
    // FileMD5 gives uppercase hex and the comparison is exact, so the same digest written in
    // lowercase is treated as wrong.
    AnnounceVersion("Version=99;Downloadpath=" + TemplateUrl() + ";MD5=" + LowerAscii(TemplateMd5()));
    EXPECT_EQ(Check(Announced()), "-1");
}

TEST_F(TTemplateCheckTest, AnAnswerWithoutVersionFails) {
    // Without a Version item the check fails before any download.
    AnnounceVersion("Downloadpath=" + TemplateUrl() + ";MD5=");
    EXPECT_EQ(Check(""), "-1");
    EXPECT_FALSE(std::filesystem::exists(FPackage));
}

TEST_F(TTemplateCheckTest, AFailedDownloadFails) {
    // This address passes the path rules but names no file, so the download's size query fails and
    // shows its box.
    AnnounceVersion("Version=99;Downloadpath=" + Server().Url("xmdata/template/none.MB") + ";MD5=");
    EXPECT_EQ(Check(""), "-1");
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示；|获取文件大小失败，请确定网络连接正常或下载模板文件存在！"));
}

TEST_F(TTemplateCheckTest, ADownloadPathNamesOnlyATemplatePackageInTheProgramFolder) {
    // All of these are refused: a parent step, a file URL, the bare base address, a name not
    // ending in .MB, and ".MB" with no name. By contrast, none.MB above passes these rules. None
    // of them leads to a request under xmdata/template/.
    for (const std::string& path :
         {Server().Url("xmdata/template/.."), std::string("file:///etc/passwd"), Server().BaseUrl(),
          Server().Url("xmdata/template/update.dll"), Server().Url("xmdata/template/.MB")}) {
        AnnounceVersion("Version=99;Downloadpath=" + path + ";MD5=");
        EXPECT_EQ(Check(""), "-1") << path;
    }
    EXPECT_FALSE(std::filesystem::exists(FPackage));
    EXPECT_THAT(Server().TakeRequests("xmdata/template/"), IsEmpty());
}

TEST_F(TTemplateCheckTest, AFailedRequestWithTheProxyDeclinedFails) {
    // The break makes the version request fail; the queued No declines the offer to use a proxy.
    PlanBreak(kVersionPath);
    FUi.QueueAnswer(TMsgResult::No);
    EXPECT_EQ(Check(""), "-1");
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示：|网络连接失败，是否使用代理服务器连接网络？"));
    EXPECT_FALSE(std::filesystem::exists(FPackage));
}

TEST_F(TTemplateCheckTest, WithTheProxyAlreadyOnAFailedRequestAsksNothing) {
    PlanBreak(kVersionPath);
    // With the proxy already enabled, the loader does not offer it again and returns "-1" without
    // any box.
    ProxyData().UseProxy = true;
    ProxyData().Server = "127.0.0.1";
    ProxyData().Port = 1;
    EXPECT_EQ(Check(""), "-1");
    EXPECT_THAT(FUi.Interactions(), IsEmpty());
}

TEST_F(TTemplateCheckTest, TheStepsAreLogged) {
    SetLogEnabled(true);
    Check(Announced());
    const std::string log = Utf8(LogText());
    EXPECT_NE(log.find("1:获取模板版本和地址，网址：=" + Server().Url(kVersionPath)), std::string::npos);
    EXPECT_NE(log.find("1:获取模板版本和地址，返回值：="), std::string::npos);
    EXPECT_NE(log.find("2:获取模板版本，返回值：=" + Announced()), std::string::npos);
}

class TDataDigestTest : public TTransferTest {
protected:
    // A fresh TUpAndLoad is used for every call.
    std::string Digest() {
        const auto& project = Server().Seeded()["projects"][0];
        return TUpAndLoad().GetDataXmlMD5(Server().Url("daomodule/getxmxmlmd5.action") +
                                          "?xmguid=" + project["xmguid"].get<std::string>() +
                                          "&rwguid=" + Server().Rwguid() + "&xmpass=" + Server().CheckCode());
    }
};

TEST_F(TDataDigestTest, TheDigestComesBackInLowerCase) {
    // The digest line may follow a blank line and carry trailing blanks; the hex value comes back
    // trimmed and lowercased.
    PlanAnswer("daomodule/getxmxmlmd5.action", "\r\nXMXML_MD5=0123456789ABCDEF0123456789ABCDEF \r\n");
    EXPECT_EQ(Digest(), "0123456789abcdef0123456789abcdef");
}

TEST_F(TDataDigestTest, NoDigestOrAFailedRequestGivesMinusOneSilently) {
    // An empty value after the lowercase key and a broken request both give "-1" without any box.
    PlanAnswer("daomodule/getxmxmlmd5.action", "xmxml_md5=");
    EXPECT_EQ(Digest(), "-1");
    PlanBreak("daomodule/getxmxmlmd5.action");
    EXPECT_EQ(Digest(), "-1");
    EXPECT_THAT(FUi.Interactions(), IsEmpty());
}

TEST_F(TDataDigestTest, TheStandInsOwnAnswerIsRead) {
    const std::string digest = Digest();
    // The server's own answer may either lack a digest or carry 32 lowercase hex characters.
    EXPECT_TRUE(digest == "-1" || (digest.size() == 32 && digest == LowerAscii(digest))) << digest;
}

} // namespace
} // namespace vorax::test
