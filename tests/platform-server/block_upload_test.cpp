/*
 * Exercises the platform server's block upload at tempupload.php. A package is built from the
 * award3 sample project, wrapped with a six-field header into an upload file, and sent in
 * 20480-byte blocks with query fields naming the project, its pass, the offset and, on the last
 * block, the MD5 digest. The server answers "0" for an accepted middle block, "1" once the upload
 * is complete, and negative codes for refusals; ProjectState shows what the server stored, and
 * Control and SetStatus change how it behaves.
 */
#include "package_codec.h"
#include "platform_fixture.h"

#include "base/crypto.h"
#include "base/files.h"
#include "base/text.h"

namespace vorax::test {
namespace {

const char* const kPath = "xmdatareg/tamor/web/tempupload.php";
// Block size in bytes used by these tests.
constexpr std::size_t kBlock = 20480;

class BlockUpload : public TPlatformServerTest {
protected:
    static std::string Package() {
        // The package is built on the first call and kept for the life of the process; the
        // temporary folder is removed after the bytes have been read.
        static const std::string bytes = [] {
            TTempFolder folder;
            TPackageCodec codec;
            codec.PackFolder(SharedSamples() / "award3" / "project", folder / "p.dat");
            return ReadFileBytes(folder / "p.dat");
        }();
        return bytes;
    }
    // Joins the header fields and the payload into one upload file; the payload is the sample
    // package unless another one is given.
    static std::string UploadFile(std::vector<std::string> header, const std::string& payload = Package()) {
        return TPackageCodec().MakeUploadPackage(header, payload);
    }
    static std::vector<std::string> Header() {
        // Index 2 (the GBK project name) and index 4 are read back from the server state, and the
        // second field is also sent as xmversion.
        return {AskNo(), "20241001030001.002.517", Gbk("城市供水管网漏损智能监测"), "3", "qqq", "MB2024-03"};
    }
    // One block as the client sends it; the digest goes with the last block only.
    static std::string Send(const std::string& file, std::size_t position, int part, std::size_t length = kBlock,
                            std::string pass = "") {
        // The block is clipped to the bytes that remain; for a 50000-byte file at position 40960
        // it is 9040 bytes long, and it counts as the last block. position must not exceed
        // file.size().
        length = std::min(length, file.size() - position);
        bool last = position + length == file.size();
        // An empty pass falls back to Pass(), and md5code stays empty except on the last block.
        TFields query = {{"block", std::to_string(length)},
                         {"size", std::to_string(file.size())},
                         {"filename", AskNo() + ".DAT"},
                         {"position", std::to_string(position)},
                         {"xmaskno", AskNo()},
                         {"xmpass", pass.empty() ? Pass() : pass},
                         {"xmversion", "20241001030001.002.517"},
                         {"md5code", last ? Md5Hex(file) : ""}};
        // part numbers the field name, as in file1 and file2.
        return Upload(kPath, query, file.substr(position, length), "file" + std::to_string(part));
    }
};

TEST_F(BlockUpload, WholePackageInBlocksIsAcceptedWithOne) {
    const std::string file = UploadFile(Header());
    ASSERT_GT(file.size(), 2 * kBlock);
    int part = 1;
    for (std::size_t position = 0; position < file.size(); position += kBlock, ++part)
        ASSERT_EQ(Send(file, position, part), position + kBlock < file.size() ? "0" : "1") << position;
    nlohmann::json upload = ProjectState()["blockUpload"];
    EXPECT_TRUE(upload["complete"].get<bool>());
    // The JSON state shows the header as UTF-8, although it was sent in GBK.
    EXPECT_EQ(upload["header"][2], "城市供水管网漏损智能监测");
    EXPECT_EQ(upload["header"][4], "qqq");
    EXPECT_EQ(upload["size"], file.size());
}

TEST_F(BlockUpload, InterruptedUploadResumesFromTheAcknowledgedOffset) {
    const std::string file = UploadFile(Header());
    ASSERT_EQ(Send(file, 0, 1), "0");
    ASSERT_EQ(Send(file, kBlock, 2), "0");
    // After "break", the next request on this path loses its connection, so Send gets an empty
    // answer.
    Control("break", {{"path", kPath}});
    EXPECT_EQ(Send(file, 2 * kBlock, 3), "") << "the connection drops";
    EXPECT_EQ(ProjectState()["blockUpload"]["received"], 2 * kBlock) << "a dropped block is not stored";
    // Resending block 2 is refused with -3, because a block must start at the stored length, which
    // is 2 * kBlock; the loop then carries on from there.
    EXPECT_EQ(Send(file, kBlock, 2), "-3") << "a block must start at the stored length";
    std::size_t position = 2 * kBlock;
    for (int part = 3; position < file.size(); position += kBlock, ++part)
        ASSERT_EQ(Send(file, position, part), position + kBlock < file.size() ? "0" : "1");
}

TEST_F(BlockUpload, WrongDigestOnTheLastBlockDiscardsTheUpload) {
    std::string file = UploadFile(Header());
    std::size_t position = 0;
    for (int part = 1; position + kBlock < file.size(); position += kBlock, ++part)
        ASSERT_EQ(Send(file, position, part), "0");
    // The digest sent is that of a file whose first block differs from the one stored.
    std::string altered = file;
    // Flipping the first byte changes the digest of the whole file, so the last block arrives with
    // a digest that does not match the stored bytes.
    altered.front() ^= 0x55;
    EXPECT_EQ(Send(altered, position, 9), "-4");
    // After -4 the stored upload is gone, so only a block at position 0 is accepted again.
    EXPECT_EQ(Send(file, position, 9), "-3") << "the client starts again from 0";
    EXPECT_EQ(Send(file, 0, 1), "0");
}

TEST_F(BlockUpload, HeaderAndPackageAreChecked) {
    std::vector<std::string> five = Header();
    five.pop_back();
    const std::string shortHeader = UploadFile(five);
    std::size_t position = 0;
    // With only five header fields, the blocks before the last are not checked; the header is
    // refused with -5 only on the last block, when the upload is complete.
    for (int part = 1; position < shortHeader.size(); position += kBlock, ++part) {
        std::string answer = Send(shortHeader, position, part);
        if (position + kBlock >= shortHeader.size()) {
            EXPECT_EQ(answer, "-5");
        }
    }
    std::vector<std::string> other = Header();
    other[0] = AskNo(1);
    // With a payload of "x", the whole file fits in one block, which is therefore also the last
    // block, so the header is checked at once.
    EXPECT_EQ(Send(UploadFile(other, "x"), 0, 1), "-5") << "the header names another project";
    // A 5000-byte payload of 'z' in place of the package, under a correct header, answers -6.
    EXPECT_EQ(Send(UploadFile(Header(), std::string(5000, 'z')), 0, 1), "-6");
}

TEST_F(BlockUpload, RefusesWrongCodesDamagedBlocksAndSubmittedProjects) {
    const std::string file = UploadFile(Header());
    EXPECT_EQ(Send(file, 0, 1, kBlock, "WRONG9"), "-2");
    // The block field claims 20480 bytes but only 100 are sent, which answers -1, and so does a
    // block field that is not a number.
    TFields shortBlock = {{"block", "20480"},    {"size", std::to_string(file.size())},
                          {"filename", "x.DAT"}, {"position", "0"},
                          {"xmaskno", AskNo()},  {"xmpass", Pass()},
                          {"xmversion", "1"},    {"md5code", ""}};
    EXPECT_EQ(Upload(kPath, shortBlock, file.substr(0, 100), "file1"), "-1") << "a damaged block is sent again";
    shortBlock[0].second = "abc";
    EXPECT_EQ(Upload(kPath, shortBlock, file.substr(0, 100), "file1"), "-1");
    // Once the project's status has xmiscommit set to Y, an upload is refused with -7.
    SetStatus(0, {{"xmiscommit", "Y"}});
    EXPECT_EQ(Send(file, 0, 1), "-7");
}

} // namespace
} // namespace vorax::test
