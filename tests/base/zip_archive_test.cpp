/*
 * Exercises the ZIP packing and unpacking functions on a temporary tree of GBK-named, empty,
 * binary and nested files. Archives made by ZipFolderTree are read back both by the same code and
 * by the Info-ZIP command-line tools. Archives with raw names, made through libzip or Info-ZIP,
 * are fed to UnzipTree and UnzipByFileName. Unsafe entry names, a link entry and an oversized
 * payload must each raise TZipError and leave the target folder empty.
 */
#include "base/zip_archive.h"

#include "base/files.h"
#include "base/text.h"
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

// Every file and folder below `root`: relative UTF-8 name to content ("<dir>" for folders).
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        // generic_string gives '/' separators, so nested keys look like archive entry names.
        std::string name = fs::relative(e.path(), root).generic_string();
        out[name] = e.is_directory() ? "<dir>" : ReadFileBytes(e.path());
    }
    return out;
}

std::string Shell(const std::string& command, int* status = nullptr) {
    std::string out;
    // pclose returns the raw wait status, which is 0 only when the command exited with 0.
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    int rc = pclose(pipe);
    if (status)
        *status = rc;
    return out;
}

std::string Quote(const fs::path& p) {
    // Single quotes keep spaces and non-ASCII bytes in the path together as one shell word.
    return "'" + p.string() + "'";
}

class ZipArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::path src = Source();
        fs::create_directories(src / "子目录" / "深层");
        fs::create_directories(src / "empty");
        WriteFileAtomic(src / "工程文件.xml", Gbk("<?xml version=\"1.0\"?><根/>"));
        WriteFileAtomic(src / "empty.txt", "");
        std::string binary;
        for (unsigned i = 0; i < 300000; ++i)
            binary.push_back(static_cast<char>((i * 7919) >> 3));
        WriteFileAtomic(src / "子目录" / "data.bin", binary);
        WriteFileAtomic(src / "子目录" / "深层" / "说明.txt", "text");
    }
    fs::path Source() const { return FTemp / "src"; }
    fs::path Archive() const { return FTemp / "a.zip"; }

    // An archive with one entry of the given raw name, made the way a hostile sender could.
    void MakeRawArchive(const std::string& name, zip_flags_t flags = ZIP_FL_ENC_GUESS, bool link = false) {
        int error = 0;
        // ZIP_TRUNCATE replaces any archive that a previous call left at the same path.
        zip_t* za = zip_open(Archive().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(za, nullptr);
        static const char payload[] = "payload";
        // The buffer is static and freep is 0, so libzip never frees it and it still exists when
        // zip_close reads it; 7 is the length of "payload" without its terminator.
        zip_source_t* source = zip_source_buffer(za, payload, 7, 0);
        zip_int64_t index = zip_file_add(za, name.c_str(), source, flags);
        ASSERT_GE(index, 0);
        // Mode 0120777 is the Unix symbolic-link type with all permission bits; Unix external
        // attributes keep the mode in their upper 16 bits, hence the shift.
        if (link)
            zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(0120777) << 16);
        ASSERT_EQ(zip_close(za), 0);
    }

    TTempFolder FTemp;
};

TEST_F(ZipArchiveTest, RoundTripRestoresEveryFileAndFolder) {
    std::vector<double> steps;
    // Both calls push into one vector, so the last value checked is UnzipTree's final progress
    // report.
    ZipFolderTree(Source(), Archive(), [&](double f) { steps.push_back(f); });
    UnzipTree(Archive(), FTemp / "out", [&](double f) { steps.push_back(f); });
    EXPECT_EQ(Snapshot(FTemp / "out"), Snapshot(Source()));
    ASSERT_FALSE(steps.empty());
    EXPECT_DOUBLE_EQ(steps.back(), 1.0);
}

TEST_F(ZipArchiveTest, StoresGbkNamesWithDirectoryEntriesAndNoUtf8Flag) {
    ZipFolderTree(Source(), Archive());
    auto entries = ListZipEntries(Archive());
    std::map<std::string, TZipEntry> byName;
    for (const auto& e : entries)
        byName[e.Name] = e;
    ASSERT_TRUE(byName.count("工程文件.xml"));
    // Name is the decoded UTF-8 form, and RawName holds the bytes stored in the archive.
    EXPECT_EQ(byName["工程文件.xml"].RawName, Gbk("工程文件.xml"));
    EXPECT_EQ(byName["子目录/深层/说明.txt"].RawName, Gbk("子目录/深层/说明.txt"));
    EXPECT_TRUE(byName["子目录"].IsDirectory);
    EXPECT_TRUE(byName["empty"].IsDirectory);
    // Directory entries keep their trailing '/' in RawName but not in Name.
    EXPECT_EQ(byName["子目录"].RawName, Gbk("子目录/"));

    // Bit 11 of every local header's flags stays clear: the names are not UTF-8.
    std::string bytes = ReadFileBytes(Archive());
    int headers = 0;
    // The flag word sits at offsets 6 and 7 of a local header, little-endian, so bit 11 (0x0800)
    // is bit 3 (0x08) of the byte at offset 7.
    for (std::size_t at = bytes.find("PK\x03\x04"); at != std::string::npos; at = bytes.find("PK\x03\x04", at + 4)) {
        ++headers;
        EXPECT_EQ(static_cast<unsigned char>(bytes[at + 7]) & 0x08, 0) << "at " << at;
    }
    // There must be one local header per listed entry, directories included.
    EXPECT_EQ(headers, static_cast<int>(entries.size()));
}

TEST_F(ZipArchiveTest, InfoZipTestsOurArchiveAndListsGbkNames) {
    ZipFolderTree(Source(), Archive());
    int status = 0;
    // unzip -t tests every entry's data and -qq silences it; only the exit status is used.
    Shell("unzip -tqq " + Quote(Archive()), &status);
    EXPECT_EQ(status, 0);
    // Under the C locale unzip prints stored names as raw bytes, so the listing is compared
    // against GBK bytes.
    std::string listing = Shell("LC_ALL=C unzip -Z1 " + Quote(Archive()));
    EXPECT_THAT(SplitLines(listing), ::testing::Contains(Gbk("工程文件.xml")));
    EXPECT_THAT(SplitLines(listing), ::testing::Contains(Gbk("子目录/")));
}

TEST_F(ZipArchiveTest, ReadsInfoZipArchiveOfGbkNames) {
    fs::path gbkTree = FTemp / "gbk";
    // The names on disk are the GBK bytes themselves, so zip stores those bytes as entry names.
    fs::create_directories(gbkTree / Gbk("子目录"));
    WriteFileAtomic(gbkTree / Gbk("工程文件.xml"), "project");
    WriteFileAtomic(gbkTree / Gbk("子目录") / "a.txt", "a");
    int status = 0;
    Shell("cd " + Quote(gbkTree) + " && LC_ALL=C zip -qr -6 ../info.zip .", &status);
    ASSERT_EQ(status, 0);
    // The output paths are written in UTF-8, so UnzipTree must read the stored GBK names and
    // convert them.
    UnzipTree(FTemp / "info.zip", FTemp / "out");
    EXPECT_EQ(ReadFileBytes(FTemp / "out" / "工程文件.xml"), "project");
    EXPECT_EQ(ReadFileBytes(FTemp / "out" / "子目录" / "a.txt"), "a");
}

TEST_F(ZipArchiveTest, ReadsNamesFlaggedUtf8AsTheyAre) {
    MakeRawArchive("目录/文件.txt", ZIP_FL_ENC_UTF_8);
    UnzipTree(Archive(), FTemp / "out");
    EXPECT_EQ(ReadFileBytes(FTemp / "out" / "目录" / "文件.txt"), "payload");
}

TEST_F(ZipArchiveTest, UnzipByFileNameWritesMatchesFlatIgnoringCase) {
    ZipFolderTree(Source(), Archive());
    // The name matches only the last part of an entry's path, here 子目录/data.bin. The file is
    // written straight into the target with no folders.
    EXPECT_EQ(UnzipByFileName(Archive(), FTemp / "one", "DATA.BIN"), 1);
    EXPECT_EQ(Snapshot(FTemp / "one").size(), 1u);
    EXPECT_EQ(ReadFileBytes(FTemp / "one" / "data.bin"), ReadFileBytes(Source() / "子目录" / "data.bin"));
    // With no match the count is 0 and the target folder is not created.
    EXPECT_EQ(UnzipByFileName(Archive(), FTemp / "none", "missing.xml"), 0);
    EXPECT_FALSE(fs::exists(FTemp / "none"));
}

TEST_F(ZipArchiveTest, EmptyFolderMakesAValidEmptyArchive) {
    fs::create_directories(FTemp / "nothing");
    ZipFolderTree(FTemp / "nothing", Archive());
    EXPECT_TRUE(ListZipEntries(Archive()).empty());
    UnzipTree(Archive(), FTemp / "out");
    // fs::is_empty throws on a missing path, so this also requires UnzipTree to have created the
    // output folder.
    EXPECT_TRUE(fs::is_empty(FTemp / "out"));
}

TEST_F(ZipArchiveTest, BrokenArchiveThrows) {
    WriteFileAtomic(Archive(), "PK\x03\x04 this is not an archive");
    // The data starts with a local-header signature but is not a readable archive.
    EXPECT_THROW(UnzipTree(Archive(), FTemp / "out"), TZipError);
    EXPECT_THROW(ListZipEntries(FTemp / "missing.zip"), TZipError);
}

struct TUnsafeCase {
    const char* Name;
    bool Link;
};

class ZipSlipTest : public ZipArchiveTest, public ::testing::WithParamInterface<TUnsafeCase> {};

TEST_P(ZipSlipTest, RefusesEntryAndWritesNothing) {
    // Each case is one raw entry; the link case uses a plain name and differs only in its
    // symbolic-link attributes.
    MakeRawArchive(GetParam().Name, ZIP_FL_ENC_GUESS, GetParam().Link);
    fs::path target = FTemp / "deep" / "target";
    fs::create_directories(target);
    EXPECT_THROW(UnzipTree(Archive(), target), TZipError);
    EXPECT_THROW(UnzipByFileName(Archive(), target, "evil"), TZipError);
    EXPECT_TRUE(fs::is_empty(target));
    // The folder deep must hold only target itself, so nothing was written beside it, and the
    // absolute name must not exist either.
    EXPECT_EQ(Snapshot(FTemp / "deep").size(), 1u);
    EXPECT_FALSE(fs::exists("/tmp/evil-zip-slip"));
}

INSTANTIATE_TEST_SUITE_P(Entries, ZipSlipTest,
                         ::testing::Values(TUnsafeCase{"../evil", false}, TUnsafeCase{"a/../../evil", false},
                                           TUnsafeCase{"/tmp/evil-zip-slip", false}, TUnsafeCase{"..\\..\\evil", false},
                                           TUnsafeCase{"C:/evil", false}, TUnsafeCase{"evil", true}));

// 600 MB of zeros packed by Info-ZIP into well under a megabyte.
TEST_F(ZipArchiveTest, RefusesAZeroBombBeforeWritingAnything) {
    const fs::path bomb = FTemp / "bomb.zip";
    // Given "-", zip reads the data from standard input; std::system returns 0 only if the
    // pipeline ended with status 0.
    ASSERT_EQ(std::system(("head -c 600M /dev/zero | zip -q '" + bomb.string() + "' -").c_str()), 0);
    ASSERT_LT(fs::file_size(bomb), std::uintmax_t{1} << 20);
    fs::path target = FTemp / "target";
    try {
        UnzipTree(bomb, target);
        ADD_FAILURE() << "unpacked";
    } catch (const TZipError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("more than 512 MB, the limit for one package"));
    }
    // Either outcome is accepted: the target was never created, or it was created and left empty.
    EXPECT_TRUE(!fs::exists(target) || fs::is_empty(target));
}

TEST(ZipEntryNameTest, SafeNames) {
    EXPECT_TRUE(IsSafeEntryName("a/b/c.txt"));
    // ".." inside a longer component is allowed; only a whole ".." component, as in the next
    // cases, is refused.
    EXPECT_TRUE(IsSafeEntryName("a..b/..c"));
    EXPECT_FALSE(IsSafeEntryName(""));
    EXPECT_FALSE(IsSafeEntryName(".."));
    EXPECT_FALSE(IsSafeEntryName("a/.."));
}

} // namespace
} // namespace vorax
