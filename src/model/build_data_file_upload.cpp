/*
 * Writes the upload package. The work folder is packed into a randomly named payload in the
 * program folder, and a header of the project fields is enciphered and Base64-encoded. The target
 * file then receives a 4-byte length, the encoded header and the payload bytes. TRemoveOnExit
 * deletes the payload however the function leaves, and TAtomicFileWriter keeps a half-written
 * target from replacing an old one.
 */
#include "model/build_data_file.h"

#include "base/atomic_file_writer.h"
#include "base/crypto.h"
#include "base/files.h"
#include "base/text.h"
#include "model/package_cipher.h"

#include <random>

namespace vorax {

namespace {

fs::path FreePayloadPath(const fs::path& folder) {
    std::random_device seed;
    std::mt19937 random(seed());
    // Names run from 1000000 to 1999999999, and a new name is drawn until no existing file has it.
    std::uniform_int_distribution<int> draw(1000000, 1999999999);
    for (;;) {
        fs::path candidate = folder / (std::to_string(draw(random)) + ".tmp");
        if (!fs::exists(candidate))
            return candidate;
    }
}

struct TRemoveOnExit {
    fs::path File;
    ~TRemoveOnExit() {
        std::error_code ec;
        if (!File.empty())
            fs::remove(File, ec);
    }
};

} // namespace

fs::path TBuildDataFile::WriteUploadPackage(const fs::path& workFolder) {
    std::string name = Utf8(AskNo);
    // The ask number names a file: it must not reach into another folder.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..")
        throw TFileError("invalid ask number for an upload package: " + name);
    fs::path programFolder = ProgramFolder();
    fs::create_directories(programFolder);

    PayloadPath = FreePayloadPath(programFolder);
    // Removal is tied to this scope, so the payload is gone on return or throw, although
    // PayloadPath still names it afterwards.
    TRemoveOnExit payload{PayloadPath};
    if (PackWorkFolder(workFolder, PayloadPath).empty())
        throw TFileError("cannot pack " + workFolder.string() + " into " + PayloadPath.string());

    std::string header =
        AskNo + "\r\n" + XMVersion + "\r\n" + ProjectName + "\r\n" + AwardName + "\r\nqqq\r\n" + TemplateAskNo;
    std::string encoded = Base64Encode(EncipherStream(header, PackagePassword()));
    auto length = static_cast<std::uint32_t>(encoded.size());
    std::string prefix(4, '\0');
    // The length is stored little-endian; for example, 300 encoded bytes give 2C 01 00 00.
    for (int i = 0; i < 4; ++i)
        prefix[static_cast<std::size_t>(i)] = static_cast<char>((length >> (8 * i)) & 0xFF);

    UploadPath = PrepareCaseTwin(programFolder, name + ".DAT");
    TAtomicFileWriter out(UploadPath);
    out.Write(prefix);
    out.Write(encoded);
    // The payload follows the header unchanged, copied from its start.
    out.CopyFrom(PayloadPath, 0);
    out.Commit();
    return UploadPath;
}

} // namespace vorax
