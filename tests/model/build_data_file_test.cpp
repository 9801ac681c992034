/*
 * Checks TBuildDataFile, which zips a work folder, enciphers it into a package file, and reverses
 * both steps. Judging by the size checks, a package is the archive's first 10240 bytes enciphered
 * and padded to 8-byte blocks, followed by the remaining archive bytes unchanged. The tests
 * round-trip packages against folder snapshots and compare with Info-ZIP through the shell. They
 * also cover unpacking into folders that already hold files, refusing bad or path-escaping
 * packages, and the upload file that puts an enciphered header in front of a package. Return
 * conventions differ by method: PackWorkFolder answers the package path or an empty path,
 * UnpackDataPackage "1" or "-1", and DecodePackage and ExtractPackage 1 or -1.
 */
#include "model/build_data_file.h"

#include "base/crypto.h"
#include "base/files.h"
#include "base/text.h"
#include "base/zip_archive.h"
#include "model/package_cipher.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace vorax {
namespace {

using test::TTempFolder;

// Maps each relative path, written with forward slashes, to the file's bytes or to "<dir>".
// Comparing two snapshots therefore compares both the tree shape and every file's contents.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        out[fs::relative(e.path(), root).generic_string()] = e.is_directory() ? "<dir>" : ReadFileBytes(e.path());
    return out;
}

// Runs the command through popen, appends its standard output to output when one is given, and
// returns the pclose status, which is 0 when the command exits with 0.
int Shell(const std::string& command, std::string* output = nullptr) {
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        if (output)
            output->append(buffer, n);
    return pclose(pipe);
}

// Single quotes keep paths with spaces or Chinese names as one shell word.
std::string Quote(const fs::path& p) {
    return "'" + p.string() + "'";
}

// Keeps the wait dialog's percentages, which the scripted port does not record.
class TProgressUi : public test::TScopedScriptedUi {
public:
    std::vector<long long> Percentages;
    // Calling the base ShowWait still records the wait text for WaitTexts. The returned dialog
    // pushes each Progress value into Percentages, which this UI object owns and which outlives
    // the dialog.
    std::unique_ptr<TWaitDialog> ShowWait(const std::string& text, TOwner owner) override {
        struct TWait : TWaitDialog {
            std::vector<long long>& Out;
            explicit TWait(std::vector<long long>& out) : Out(out) {}
            void SetMessage(const std::string&) override {}
            void Repaint() override {}
            void ProgressBegin(long long) override {}
            void Progress(long long current) override { Out.push_back(current); }
        };
        TScriptedUi::ShowWait(text, owner);
        return std::make_unique<TWait>(Percentages);
    }
};

class BuildDataFileTest : public ::testing::Test {
protected:
    // A writable copy of the shared sample project, so packing and unpacking never touch the
    // shared files.
    fs::path SampleCopy() {
        fs::path work = FTemp / "work";
        fs::copy(test::SharedSamples() / "award3" / "project", work, fs::copy_options::recursive);
        return work;
    }
    // A minimal project: a GBK-named project file and one template folder holding a single
    // Data.xml.
    fs::path SmallFolder() {
        fs::path work = FTemp / "small";
        fs::create_directories(work / "3");
        WriteFileAtomic(work / "工程文件.xml", Gbk("<?xml version=\"1.0\" encoding=\"GB2312\"?><工程/>"));
        WriteFileAtomic(work / "3" / "Data.xml", "<Data/>");
        return work;
    }
    TTempFolder FTemp;
    TBuildDataFile FBuilder;
};

// The parameter selects the sample copy (true) or the small folder (false).
class PackageRoundTripTest : public BuildDataFileTest, public ::testing::WithParamInterface<bool> {};

// A sample project archives to far more than 10240 bytes, a small one to far less.
TEST_P(PackageRoundTripTest, PacksAndUnpacksByteForByte) {
    fs::path work = GetParam() ? SampleCopy() : SmallFolder();
    // The trailing empty component gives the folder path a final separator.
    ASSERT_EQ(FBuilder.PackWorkFolder(work / "", FTemp / "p.dat"), FTemp / "p.dat");
    fs::path archive = FTemp / "plain.zip";
    ASSERT_EQ(FBuilder.DecodePackage(FTemp / "p.dat", archive), 1);
    EXPECT_EQ(Shell("unzip -tqq " + Quote(archive)), 0);
    std::string plain = ReadFileBytes(archive);
    std::string package = ReadFileBytes(FTemp / "p.dat");
    // Only the sample copy archives to more than 10240 bytes, so the two parameters cover both
    // sides of the head limit.
    EXPECT_EQ(GetParam(), plain.size() > 10240);
    // The enciphered head always gains up to 8 bytes of padding, and any tail is copied as it is.
    // For a 500-byte archive: 500 / 8 = 62, plus 1 gives 63 blocks, so 504 bytes. For 20000 bytes:
    // 10240 / 8 + 1 = 1281 blocks (10248 bytes) plus 9760 tail bytes, giving 20008.
    EXPECT_EQ(package.size(), (std::min<std::size_t>(plain.size(), 10240) / 8 + 1) * 8 +
                                  (plain.size() > 10240 ? plain.size() - 10240 : 0));
    if (GetParam()) {
        EXPECT_EQ(package.size(), plain.size() + 8);
        // Past the enciphered head the package holds the archive bytes unchanged.
        EXPECT_EQ(package.substr(10248), plain.substr(10240));
    }

    fs::path out = FTemp / "out";
    EXPECT_EQ(FBuilder.UnpackDataPackage(FTemp / "p.dat", out / ""), "1");
    EXPECT_EQ(Snapshot(out), Snapshot(work));
    EXPECT_TRUE(fs::exists(out / "工程文件.xml"));
    // A successful unpack leaves the package file in place.
    EXPECT_TRUE(fs::exists(FTemp / "p.dat"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, PackageRoundTripTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Sample" : "SmallerThanHead"; });

// A package made by an independent implementation of the format opens to exactly its folder;
// that folder packed by us opens to the same files again.
TEST_F(BuildDataFileTest, IndependentPackageOpensByteForByteAndRepacks) {
    fs::path project = test::SharedSamples() / "award3" / "project";
    fs::path package = FTemp / "award3.dat";
    fs::copy_file(test::SharedSamples() / "award3" / "package" / "award3.dat", package);
    ASSERT_EQ(FBuilder.UnpackDataPackage(package, FTemp / "theirs" / ""), "1");
    EXPECT_EQ(Snapshot(FTemp / "theirs"), Snapshot(project));

    ASSERT_EQ(FBuilder.PackWorkFolder(FTemp / "theirs" / "", FTemp / "ours.dat"), FTemp / "ours.dat");
    ASSERT_EQ(FBuilder.UnpackDataPackage(FTemp / "ours.dat", FTemp / "again" / ""), "1");
    EXPECT_EQ(Snapshot(FTemp / "again"), Snapshot(project));
}

struct TTargetCase {
    const char* Label;
    const char* PackageName; // inside the target folder when it has no "/"
    const char* UserFile;    // a file of the user's in the target folder before unpacking
    const char* EntryName;   // an extra entry of the archive
};

class UnpackTargetTest : public BuildDataFileTest, public ::testing::WithParamInterface<TTargetCase> {};

// Unpacking touches only the files the archive holds: not the user's files, not the package.
TEST_P(UnpackTargetTest, LeavesEverythingButTheArchivedFilesAlone) {
    fs::path work = SmallFolder();
    // An empty C string means the case adds no extra entry; the same test is used for UserFile.
    if (*GetParam().EntryName)
        WriteFileAtomic(work / GetParam().EntryName, "an entry of that name");
    fs::path target = FTemp / "target";
    fs::create_directories(target);
    // The package is written inside the folder it will be unpacked into.
    fs::path package = target / GetParam().PackageName;
    ASSERT_EQ(FBuilder.PackWorkFolder(work / "", package), package);
    std::string packageBytes = ReadFileBytes(package);
    if (*GetParam().UserFile)
        WriteFileAtomic(target / GetParam().UserFile, "the user's");

    EXPECT_EQ(FBuilder.ExtractPackage(package, target / ""), 1);
    auto after = Snapshot(target);
    for (const auto& [name, bytes] : Snapshot(work)) {
        EXPECT_EQ(after[name], bytes) << name;
    }
    EXPECT_EQ(ReadFileBytes(package), packageBytes);
    if (*GetParam().UserFile) {
        EXPECT_EQ(after[GetParam().UserFile], "the user's");
    }
    // The target ends up holding the archived entries plus the package, plus the user's file when
    // there is one.
    EXPECT_EQ(after.size(), Snapshot(work).size() + 1 + (*GetParam().UserFile ? 1 : 0));
}

// Each case gives the name ~E1001.tmp to an archive entry, to a user file, or to the package
// itself. In none of them may unpacking overwrite or delete something it did not archive.
INSTANTIATE_TEST_SUITE_P(Targets, UnpackTargetTest,
                         ::testing::Values(TTargetCase{"EntryOfTheOldScratchName", "p.dat", "", "~E1001.tmp"},
                                           TTargetCase{"UserFileOfTheOldScratchName", "p.dat", "~E1001.tmp", ""},
                                           TTargetCase{"PackageOfTheOldScratchName", "~E1001.tmp", "notes.txt", ""}),
                         [](const auto& info) { return std::string(info.param.Label); });

// Names up to the file system's limit of 255 bytes pack and unpack.
TEST_F(BuildDataFileTest, LongestNamesPackAndUnpack) {
    fs::path work = SmallFolder();
    std::string longest(255, 'n');
    std::string chinese;
    // Each added character takes three bytes, so the loop stops at 85 characters, which is exactly
    // 255 bytes.
    while (chinese.size() + 3 <= 255)
        chinese += "名";
    WriteFileAtomic(work / longest, "longest");
    fs::create_directories(work / chinese);
    WriteFileAtomic(work / chinese / chinese, "chinese");
    ASSERT_EQ(FBuilder.PackWorkFolder(work / "", FTemp / "p.dat"), FTemp / "p.dat");
    EXPECT_EQ(FBuilder.ExtractPackage(FTemp / "p.dat", FTemp / "out" / ""), 1);
    EXPECT_EQ(Snapshot(FTemp / "out"), Snapshot(work));
}

TEST_F(BuildDataFileTest, PackWorkFolderShowsProgressAndWritesNothingBesideThePackage) {
    TProgressUi ui;
    fs::path work = SampleCopy();
    fs::path package = FTemp / "xm" / "p.dat";
    EXPECT_EQ(FBuilder.PackWorkFolder(work / "", package), package);
    // Only the package appears in its new folder, which must have been created for it.
    EXPECT_THAT(Snapshot(FTemp / "xm"), ::testing::ElementsAre(::testing::Key("p.dat")));
    std::size_t above = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(FTemp.Path()))
        ++above;
    // FTemp holds just the work folder and xm, so any third entry would be something left by
    // packing.
    EXPECT_EQ(above, 2u) << "a scratch file was left beside the work folder";
    EXPECT_THAT(ui.WaitTexts(), ::testing::ElementsAre("正在处理文件，请等待....."));
    ASSERT_FALSE(ui.Percentages.empty());
    // Progress values must never go backwards, must start at 1 or more, and must finish at 100.
    EXPECT_TRUE(std::is_sorted(ui.Percentages.begin(), ui.Percentages.end()));
    EXPECT_GE(ui.Percentages.front(), 1);
    EXPECT_EQ(ui.Percentages.back(), 100);
}

TEST_F(BuildDataFileTest, FailedPackKeepsThePreviousPackage) {
    WriteFileAtomic(FTemp / "p.dat", "old package");
    // Packing a folder that does not exist answers an empty path and leaves the existing package
    // untouched.
    EXPECT_EQ(FBuilder.PackWorkFolder(FTemp / "missing" / "", FTemp / "p.dat"), fs::path());
    EXPECT_EQ(ReadFileBytes(FTemp / "p.dat"), "old package");
}

TEST_F(BuildDataFileTest, UnpackingOneEntryWritesOnlyThatFile) {
    fs::path package = FBuilder.PackWorkFolder(SampleCopy() / "", FTemp / "p.dat");
    fs::path out = FTemp / "scratch";
    // The third argument names a single archive entry; only that file is written.
    EXPECT_EQ(FBuilder.UnpackDataPackage(package, out / "", Gbk("工程文件.xml")), "1");
    EXPECT_THAT(Snapshot(out), ::testing::ElementsAre(::testing::Key("工程文件.xml")));
}

struct TBadPackage {
    const char* Label;
    std::string Bytes;
};

class BadPackageTest : public BuildDataFileTest, public ::testing::WithParamInterface<TBadPackage> {};

// Each bad package answers "-1", is deleted, and leaves no ~E1001.tmp in the target.
TEST_P(BadPackageTest, AnswersMinusOneAndDeletesThePackage) {
    WriteFileAtomic(FTemp / "p.dat", GetParam().Bytes);
    EXPECT_EQ(FBuilder.UnpackDataPackage(FTemp / "p.dat", FTemp / "out" / ""), "-1");
    EXPECT_FALSE(fs::exists(FTemp / "p.dat"));
    EXPECT_FALSE(fs::exists(FTemp / "out" / "~E1001.tmp"));
}

// The cases are: no bytes, 5 bytes (not a whole 8-byte block), 20000 bytes of garbage, and
// properly enciphered bytes that are not a zip archive.
INSTANTIATE_TEST_SUITE_P(Packages, BadPackageTest,
                         ::testing::Values(TBadPackage{"Empty", ""}, TBadPackage{"NotWholeBlocks", "12345"},
                                           TBadPackage{"Garbage", std::string(20000, 'x')},
                                           TBadPackage{"NotAnArchive",
                                                       EncipherStream("PK\x03\x04 not a zip", "vakum407")}),
                         [](const auto& info) { return std::string(info.param.Label); });

TEST_F(BuildDataFileTest, MissingPackageAnswersMinusOne) {
    EXPECT_EQ(FBuilder.UnpackDataPackage(FTemp / "none.dat", FTemp / "out" / ""), "-1");
    // A missing file fails both the string-returning and the int-returning call.
    EXPECT_EQ(FBuilder.DecodePackage(FTemp / "none.dat", FTemp / "a.zip"), -1);
}

// The archive pairs an entry that climbs out of the target with an ordinary one. The whole package
// is refused, so even the ordinary entry is never written.
TEST_F(BuildDataFileTest, ZipSlipPackageIsRefusedAndDeleted) {
    int error = 0;
    zip_t* za = zip_open((FTemp / "evil.zip").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    zip_file_add(za, "../evil", zip_source_buffer(za, "x", 1, 0), 0);
    zip_file_add(za, Gbk("工程文件.xml").c_str(), zip_source_buffer(za, "y", 1, 0), 0);
    ASSERT_EQ(zip_close(za), 0);
    ASSERT_TRUE(FBuilder.EncodePackage(FTemp / "evil.zip", FTemp / "evil.dat"));
    fs::path target = FTemp / "deep" / "target";
    EXPECT_EQ(FBuilder.UnpackDataPackage(FTemp / "evil.dat", target / ""), "-1");
    EXPECT_FALSE(fs::exists(FTemp / "evil.dat"));
    EXPECT_FALSE(fs::exists(FTemp / "deep" / "evil"));
    // The target must exist afterwards but stay empty.
    EXPECT_TRUE(fs::is_empty(target));
}

TEST_F(BuildDataFileTest, InfoZipAcceptsOurArchiveAndWeOpenItsArchive) {
    fs::path work = SampleCopy();
    ASSERT_TRUE(FBuilder.ZipFolder(work, FTemp / "ours.zip"));
    EXPECT_EQ(Shell("unzip -tqq " + Quote(FTemp / "ours.zip")), 0);
    std::string listing;
    Shell("LC_ALL=C unzip -Z1 " + Quote(FTemp / "ours.zip"), &listing);
    // With LC_ALL=C the listing shows raw name bytes, so finding the GBK form proves our archive
    // stores names in GBK.
    EXPECT_THAT(SplitLines(listing), ::testing::Contains(Gbk("工程文件.xml")));

    // The same folder with its names in GBK, zipped by Info-ZIP, then made a package.
    fs::path gbk = FTemp / "gbk";
    // The copy has GBK names, as Info-ZIP would store them from a GBK system.
    for (const auto& e : fs::recursive_directory_iterator(work)) {
        fs::path target = gbk / Gbk(fs::relative(e.path(), work).string());
        if (e.is_directory())
            fs::create_directories(target);
        else
            fs::copy_file(e.path(), target);
    }
    ASSERT_EQ(Shell("cd " + Quote(gbk) + " && LC_ALL=C zip -qr -6 ../info.zip ."), 0);
    ASSERT_TRUE(FBuilder.EncodePackage(FTemp / "info.zip", FTemp / "info.dat"));
    ASSERT_EQ(FBuilder.DecodePackage(FTemp / "info.dat", FTemp / "back.zip"), 1);
    // Encoding followed by decoding must give back the original archive byte for byte.
    EXPECT_EQ(ReadFileBytes(FTemp / "back.zip"), ReadFileBytes(FTemp / "info.zip"));
    ASSERT_TRUE(FBuilder.UnzipAll(FTemp / "back.zip", FTemp / "out"));
    // UnzipAll turns the GBK entry names back into names matching the original folder.
    EXPECT_EQ(Snapshot(FTemp / "out"), Snapshot(work));
}

TEST_F(BuildDataFileTest, UploadPackageCarriesTheEncipheredHeaderAndThePackage) {
    FBuilder.AskNo = "20240000000001";
    FBuilder.XMVersion = "3";
    FBuilder.ProjectName = Gbk("高效节能技术");
    FBuilder.AwardName = "3";
    FBuilder.TemplateAskNo = "T01";
    // A lower-case twin of the upload name is placed beside it, to check that writing the upload
    // removes it.
    WriteFileAtomic(ProgramFolder() / "20240000000001.dat", "an older lower-case twin");
    fs::path upload = FBuilder.WriteUploadPackage(SmallFolder() / "");
    // The upload is named AskNo plus an upper-case .DAT.
    EXPECT_EQ(upload.filename(), "20240000000001.DAT");
    EXPECT_FALSE(fs::exists(ProgramFolder() / "20240000000001.dat"));
    // The intermediate payload is removed once the upload is written.
    EXPECT_FALSE(fs::exists(FBuilder.PayloadPath));

    std::string bytes = ReadFileBytes(upload);
    std::uint32_t length = 0;
    // The first four bytes are a little-endian length: bytes 10 00 00 00 read from index 3 down
    // give 16.
    for (int i = 3; i >= 0; --i)
        length = length << 8 | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    // The header is Base64 text of the enciphered header lines, using the current package
    // password.
    auto header = DecipherStream(Base64Decode(bytes.substr(4, length)), PackagePassword());
    ASSERT_TRUE(header);
    // The header lines are AskNo, XMVersion, ProjectName, AwardName, a fixed "qqq", and
    // TemplateAskNo.
    EXPECT_THAT(SplitLines(*header),
                ::testing::ElementsAre("20240000000001", "3", Gbk("高效节能技术"), "3", "qqq", "T01"));
    // Everything after the header is an ordinary package.
    WriteFileAtomic(FTemp / "rest.dat", bytes.substr(4 + length));
    EXPECT_EQ(FBuilder.UnpackDataPackage(FTemp / "rest.dat", FTemp / "out" / ""), "1");
    EXPECT_EQ(Snapshot(FTemp / "out"), Snapshot(FTemp / "small"));
}

TEST_F(BuildDataFileTest, UploadPackageRefusesAnAskNumberThatNamesAnotherFolder) {
    FBuilder.AskNo = "../escape";
    // An AskNo containing a parent-folder step is refused with TFileError.
    EXPECT_THROW(FBuilder.WriteUploadPackage(SmallFolder() / ""), TFileError);
}

TEST_F(BuildDataFileTest, PasswordComesFromTheSetting) {
    fs::path package = FBuilder.PackWorkFolder(SmallFolder() / "", FTemp / "p.dat");
    ::setenv("VORAX_PACKAGE_PASSWORD", "other123", 1);
    EXPECT_EQ(PackagePassword(), "other123");
    EXPECT_EQ(FBuilder.UnpackDataPackage(package, FTemp / "out" / ""), "-1");
    ::unsetenv("VORAX_PACKAGE_PASSWORD");
    EXPECT_EQ(PackagePassword(), "vakum407");
}

TEST(PackageCipherTest, PadsWithTheCountOfRemainingBytes) {
    std::string head(10240, 'a');
    std::string cipher = EncipherStream(head, "vakum407");
    // A head that is already whole blocks still gains a full 8-byte padding block.
    ASSERT_EQ(cipher.size(), 10248u);
    // That padding block enciphers the same as the single block an empty input gives.
    EXPECT_EQ(cipher.substr(10240), EncipherStream("", "vakum407"));
    for (std::size_t size : {0u, 1u, 7u, 8u, 9u, 15u, 16u}) {
        std::string plain(size, 'z');
        std::string c = EncipherStream(plain, "vakum407");
        // Sizes 0, 7, 8, 9 and 16 give 8, 8, 16, 16 and 24 bytes, and each one deciphers back to
        // the input.
        EXPECT_EQ(c.size(), (size / 8 + 1) * 8);
        EXPECT_EQ(DecipherStream(c, "vakum407"), plain);
    }
}

TEST(WorkFolderTest, CreatesDistinctFoldersAndDeletesThem) {
    fs::path a = TBuildDataFile::CreateWorkFolder();
    fs::path b = TBuildDataFile::CreateWorkFolder();
    EXPECT_NE(a, b);
    // The folder path ends in a separator, so it has no filename part, and its parent lies
    // directly in the system temp folder.
    EXPECT_FALSE(a.has_filename());
    EXPECT_EQ(a.parent_path().parent_path(), fs::temp_directory_path());
    WriteFileAtomic(a / "f.txt", "x");
    fs::create_directories(a / "sub" / "deeper");
    TBuildDataFile::DeleteFolder(a);
    TBuildDataFile::DeleteFolder(b);
    // DeleteFolder removes the parent folder together with any nested files and folders.
    EXPECT_FALSE(fs::exists(a.parent_path()));
    EXPECT_FALSE(fs::exists(b.parent_path()));
}

} // namespace
} // namespace vorax
