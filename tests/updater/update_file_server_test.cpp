/*
 * Tests TUpdateFileServer against a local update site. FetchList downloads the list, saves its
 * bytes unchanged under the download folder and parses them; it returns 1 on success and -1 on
 * failure. On failure it leaves an empty list, no local file and an error text naming the cause
 * and the address. LoadLocalList reads a saved list, giving 255 when the file is missing.
 * ComputeLocalState fills each entry's folders, LocalExists and LocalMD5 from the home folder.
 * MarkChanged then sets NeedUpdate by comparing digests without regard to letter case, and returns
 * whether anything was marked. BackUpChanged copies each marked installed file to "<name>.bak"
 * under the backup folder, keeping its FilePath.
 */
#include "updater/update_file_server.h"

#include "base/crypto.h"
#include "base/files.h"
#include "base/text.h"
#include "update_site.h"

#include <gtest/gtest.h>

namespace vorax {
namespace {

namespace fs = std::filesystem;
using test::TTempFolder;

class UpdateFileServer : public ::testing::Test {
protected:
    // The arguments are the home folder, the download subfolder "update", the backup subfolder
    // "backup" and the site's base address.
    TUpdateFileServer MakeServer() { return TUpdateFileServer(Home.Path(), "update", "backup", Site.BaseUrl()); }
    fs::path ListFile() const { return Home / "update" / "update.dat"; }
    // The fetch must succeed, and only after it can local state be computed against the new list.
    void Fetch(TUpdateFileServer& server) {
        ASSERT_EQ(server.FetchList(Site.BaseUrl() + "voraxclient.htm", ListFile()), 1);
        server.ComputeLocalState(Home.Path());
    }

    TTempFolder Home;
    test::TUpdateSite Site;
};

TEST_F(UpdateFileServer, FetchSavesTheListUnchangedAndParsesIt) {
    Site.Publish("voraxclient", "new client", {{"run", "1"}});
    // Text the parser ignores, added to check that the saved copy is byte for byte the served
    // list.
    Site.ListText() += "; a comment the updater keeps\r\n";
    auto server = MakeServer();
    Fetch(server);
    EXPECT_EQ(ReadFileBytes(ListFile()), Site.ListText());
    ASSERT_EQ(server.List().Count(), 1);
    EXPECT_EQ(server.List().Item(0).run, "1");
    EXPECT_EQ(server.ErrorText(), "");
}

TEST_F(UpdateFileServer, FailedFetchLeavesAnEmptyListAndNoLocalFile) {
    Site.Publish("a.txt", "a");
    auto server = MakeServer();
    Fetch(server);
    // From here on the site answers list requests with HTTP 500, so the second fetch must fail
    // after the first succeeded.
    Site.FailListFrom(2);
    EXPECT_EQ(server.FetchList(Site.BaseUrl() + "voraxclient.htm", ListFile()), -1);
    EXPECT_EQ(server.List().Count(), 0);
    // The list saved by the first fetch is removed, so a stale list cannot be loaded later.
    EXPECT_FALSE(fs::exists(ListFile()));
    EXPECT_TRUE(server.ErrorText().starts_with(Gbk("取得升级信息出错！ 升级服务器回答 HTTP 500")))
        << Utf8(server.ErrorText());
    // An empty list marks nothing.
    EXPECT_FALSE(server.MarkChanged());
}

// Only a server that cannot be reached sends the user to the network; a wrong address names itself.
TEST_F(UpdateFileServer, AFailedFetchNamesItsCause) {
    const std::pair<std::string, const char*> cases[] = {
        {Site.BaseUrl() + "missing.htm", "升级服务器上没有这个文件（HTTP 404）"},
        {"ftp://127.0.0.1/voraxclient.htm", "升级地址不是 http:// 或 https:// 地址"},
        {"http://127.0.0.1:1/voraxclient.htm", "无法连接升级服务器"},
    };
    for (const auto& [address, cause] : cases) {
        auto server = MakeServer();
        EXPECT_EQ(server.FetchList(address, ListFile()), -1);
        EXPECT_NE(Utf8(server.ErrorText()).find(cause), std::string::npos) << Utf8(server.ErrorText());
        // The error text also names the address that was tried.
        EXPECT_NE(server.ErrorText().find(address), std::string::npos);
    }
}

TEST_F(UpdateFileServer, LocalListResults) {
    auto server = MakeServer();
    // 255 means no local list; 1 means loaded.
    EXPECT_EQ(server.LoadLocalList(ListFile()), 255);
    fs::create_directories(ListFile().parent_path());
    WriteFileAtomic(ListFile(), "[a.txt]\r\nFileMD5=X\r\n");
    EXPECT_EQ(server.LoadLocalList(ListFile()), 1);
    EXPECT_EQ(server.List().Count(), 1);
}

TEST_F(UpdateFileServer, MarksOnDigestComparisonIgnoringLetterCase) {
    WriteFileAtomic(Home / "same.txt", "same");
    WriteFileAtomic(Home / "lower.txt", "lower");
    WriteFileAtomic(Home / "nodigest.txt", "installed");
    Site.Publish("same.txt", "same");
    // The listed digest is lowercase while the computed one is not, and the two must still match.
    Site.Publish("lower.txt", "lower", {{"FileMD5", LowerAscii(Md5Hex("lower"))}});
    // Listed with no digest and not installed: both digests are empty, so the entry counts as
    // matching.
    Site.ListOnly("missing-without-digest.txt", {});
    // Installed but listed with no digest: the digests differ, so the entry is marked.
    Site.ListOnly("nodigest.txt", {});
    Site.Publish("new.txt", "new");
    auto server = MakeServer();
    Fetch(server);
    EXPECT_TRUE(server.MarkChanged());
    std::map<std::string, bool> marked;
    for (int i = 0; i < server.List().Count(); ++i)
        marked[server.List().Item(i).FileName] = server.List().Item(i).NeedUpdate;
    EXPECT_FALSE(marked["same.txt"]);
    EXPECT_FALSE(marked["lower.txt"]) << "a list written by md5sum matches too";
    EXPECT_FALSE(marked["missing-without-digest.txt"]) << "both digests are empty";
    EXPECT_TRUE(marked["nodigest.txt"]);
    EXPECT_TRUE(marked["new.txt"]);
}

TEST_F(UpdateFileServer, NothingMarkedWhenEverythingMatches) {
    WriteFileAtomic(Home / "a.txt", "a");
    Site.Publish("a.txt", "a");
    auto server = MakeServer();
    Fetch(server);
    EXPECT_FALSE(server.MarkChanged());
    EXPECT_TRUE(server.List().Item(0).LocalExists);
    // LocalMD5 is the digest of the installed bytes, in the same form Md5Hex gives.
    EXPECT_EQ(server.List().Item(0).LocalMD5, Md5Hex("a"));
}

TEST_F(UpdateFileServer, SlashesAndBackslashesGiveOneFolder) {
    fs::create_directories(Home / "plugins" / "ocx");
    WriteFileAtomic(Home / "plugins" / "ocx" / "a.txt", "old");
    Site.Publish("a.txt", "new", {{"FilePath", "plugins\\ocx\\"}});
    // This path starts at the root and is refused, which leaves two entries.
    Site.Publish("b.txt", "new", {{"FilePath", "/plugins//ocx"}});
    Site.Publish("c.txt", "new", {{"FilePath", "plugins/ocx"}});
    auto server = MakeServer();
    Fetch(server);
    ASSERT_EQ(server.List().Count(), 2) << "a FilePath starting at the root is refused";
    const TUpdateFile& a = server.List().Item(0);
    const TUpdateFile& c = server.List().Item(1);
    // "plugins\ocx\" and "plugins/ocx" give the same folder: both separators count.
    EXPECT_EQ(a.InstallFolder, c.InstallFolder);
    EXPECT_EQ(a.InstallFolder, Home.Path() / "plugins" / "ocx");
    // The download and backup folders repeat FilePath under "update" and "backup".
    EXPECT_EQ(a.DownloadFolder, Home.Path() / "update" / "plugins" / "ocx");
    EXPECT_EQ(a.BackupFolder, Home.Path() / "backup" / "plugins" / "ocx");
    EXPECT_TRUE(a.LocalExists);
    EXPECT_EQ(a.LocalMD5, Md5Hex("old"));
}

TEST_F(UpdateFileServer, BacksUpChangedInstalledFilesOnly) {
    fs::create_directories(Home / "docs");
    WriteFileAtomic(Home / "docs" / "changed.txt", "old");
    WriteFileAtomic(Home / "same.txt", "same");
    fs::create_directories(Home / "backup" / "docs");
    // An older backup exists already, and the new backup must replace it.
    WriteFileAtomic(Home / "backup" / "docs" / "changed.txt.bak", "older backup");
    Site.Publish("changed.txt", "new", {{"FilePath", "docs"}});
    Site.Publish("same.txt", "same");
    Site.Publish("absent.txt", "absent");
    auto server = MakeServer();
    Fetch(server);
    server.BackUpChanged();
    // Only the installed file that differs is backed up, with ".bak" added to its name and its
    // FilePath kept.
    EXPECT_EQ(ReadFileBytes(Home / "backup" / "docs" / "changed.txt.bak"), "old");
    EXPECT_FALSE(fs::exists(Home / "backup" / "same.txt.bak"));
    // An unchanged file and a file not installed get no backup.
    EXPECT_FALSE(fs::exists(Home / "backup" / "absent.txt.bak"));
}

} // namespace
} // namespace vorax
