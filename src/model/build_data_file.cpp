#include "model/build_data_file.h"

#include "base/files.h"
#include "base/text.h"
#include "base/user_interface.h"
#include "base/zip_archive.h"
#include "model/atomic_file_writer.h"
#include "model/package_cipher.h"

#include <algorithm>
#include <fstream>
#include <memory>

namespace vorax {

namespace {

constexpr std::size_t kPlainHead = 10240;
constexpr std::size_t kCipherHead = 10248;

// The wait dialog with the percentage done while an archive is made or read; closes with the object.
class TWaitProgress {
public:
    TWaitProgress() : FWait(Ui().ShowWait(Gbk("正在处理文件，请等待....."), TOwner::Control)) {
        FWait->ProgressBegin(100);
    }
    TZipProgress Callback() {
        return [this](double fraction) {
            int percent = std::clamp(static_cast<int>(fraction * 100.0), 1, 100);
            if (percent != FLast) {
                FLast = percent;
                FWait->Progress(percent);
            }
        };
    }

private:
    std::unique_ptr<TWaitDialog> FWait;
    int FLast = 0;
};

std::string ReadHead(const fs::path& file, std::size_t count) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw TFileError("cannot read " + file.string());
    std::string head(count, '\0');
    in.read(head.data(), static_cast<std::streamsize>(count));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return head;
}

void RemoveQuietly(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
}

// A folder path as written in the model ends with a separator; its parent is the folder above.
fs::path WithoutTrailingSeparator(const fs::path& folder) {
    return folder.has_filename() ? folder : folder.parent_path();
}

} // namespace

fs::path TBuildDataFile::ArchiveFor(const fs::path& folder) {
    return WithoutTrailingSeparator(folder).parent_path() / "~E1001.tmp";
}

fs::path TBuildDataFile::LocalPackagePath(const std::string& xmguid, const std::string& rwguid) {
    return SafeJoin(ProgramFolder() / "xm", Utf8(xmguid + rwguid + ".dat"));
}

bool TBuildDataFile::PackFolder(const fs::path& folder) {
    fs::path archive = ArchiveFor(folder);
    RemoveQuietly(archive);
    return ZipFolder(folder, archive);
}

bool TBuildDataFile::ZipFolder(const fs::path& folder, const fs::path& archive) {
    try {
        TWaitProgress progress;
        ZipFolderTree(folder, archive, progress.Callback());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TBuildDataFile::EncodePackage(const fs::path& archive, const fs::path& package) {
    try {
        // An archive shorter than the enciphered head is enciphered whole; decoding reads the
        // same "up to 10248 bytes", so such packages open by the same rule.
        std::string head = ReadHead(archive, kPlainHead);
        TAtomicFileWriter out(package);
        out.Write(EncipherStream(head, PackagePassword()));
        long long rest = out.CopyFrom(archive, static_cast<long long>(head.size()));
        out.Commit();
        return static_cast<long long>(head.size()) + rest == static_cast<long long>(fs::file_size(archive));
    } catch (const std::exception&) {
        return false;
    }
}

int TBuildDataFile::DecodePackage(const fs::path& package, const fs::path& archive) {
    try {
        if (!fs::is_regular_file(package))
            return -1;
        RemoveQuietly(archive);
        auto head = DecipherStream(ReadHead(package, kCipherHead), PackagePassword());
        if (!head)
            return -1;
        TAtomicFileWriter out(archive);
        out.Write(*head);
        out.CopyFrom(package, static_cast<long long>(kCipherHead));
        out.Commit(false);
        return 1;
    } catch (const std::exception&) {
        return -1;
    }
}

bool TBuildDataFile::UnzipAll(const fs::path& archive, const fs::path& folder) {
    try {
        TWaitProgress progress;
        UnzipTree(archive, folder, progress.Callback());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

int TBuildDataFile::UnzipEntry(const fs::path& archive, const fs::path& folder, const std::string& entryName) {
    try {
        TWaitProgress progress;
        return UnzipByFileName(archive, folder, Utf8(entryName), progress.Callback());
    } catch (const std::exception&) {
        return -1;
    }
}

fs::path TBuildDataFile::PackWorkFolder(const fs::path& workFolder, const fs::path& package) {
    fs::path archive = ArchiveFor(workFolder);
    bool ok = PackFolder(workFolder);
    if (ok) {
        std::error_code ec;
        if (package.has_parent_path())
            fs::create_directories(package.parent_path(), ec);
        ok = EncodePackage(archive, package);
    }
    RemoveQuietly(archive);
    return ok ? package : fs::path();
}

std::string TBuildDataFile::UnpackDataPackage(const fs::path& package, const fs::path& folder,
                                              const std::string& entryName) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::path archive = WithoutTrailingSeparator(folder) / "~E1001.tmp";
    RemoveQuietly(archive);
    std::string result = "-1";
    if (fs::is_regular_file(package)) {
        bool ok = DecodePackage(package, archive) == 1;
        if (ok && !entryName.empty())
            ok = UnzipEntry(archive, folder, entryName) >= 0;
        else if (ok)
            ok = UnzipAll(archive, folder);
        if (ok)
            result = "1";
        else
            RemoveQuietly(package);
    }
    RemoveQuietly(archive);
    return result;
}

fs::path TBuildDataFile::CreateWorkFolder() { return CreateRandomWorkFolder() / ""; }

void TBuildDataFile::DeleteFolder(const fs::path& folder) { DeleteFolderTree(WithoutTrailingSeparator(folder)); }

} // namespace vorax
