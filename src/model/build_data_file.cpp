/*
 * Implements the package operations of TBuildDataFile. Each public method catches any
 * std::exception and turns it into a result code, a bool or an empty path. Zipping and unzipping
 * run under TWaitProgress, which shows a wait dialog for the duration and forwards fraction
 * callbacks as whole percents. EncodePackage and DecodePackage stream an archive through
 * CopyArchive between a plain file and the package stream classes. PackWorkFolder and
 * ExtractPackage zip straight into or out of the package stream, with no plain archive in between.
 */
#include "model/build_data_file.h"

#include "base/files.h"
#include "base/text.h"
#include "base/user_interface.h"
#include "base/zip_archive.h"
#include "model/package_stream.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace vorax {

namespace {

// The wait dialog with the percentage done while an archive is made or read; closes with the object.
class TWaitProgress {
public:
    explicit TWaitProgress(TUserInterface& ui) : FWait(ui.ShowWait(Gbk("正在处理文件，请等待....."), TOwner::Control)) {
        // The range of 100 lets the callback pass whole percents directly.
        FWait->ProgressBegin(100);
    }
    TZipProgress Callback() {
        return [this](double fraction) {
            // For example, a fraction of 0.004 becomes 0 and is raised to 1, and 1.7 is cut to
            // 100. FLast starts at 0 below that range, so the first callback always reports, and
            // repeats of the same percent are dropped.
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

void RemoveQuietly(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
}

// A folder path as written in the model ends with a separator; its parent is the folder above.
fs::path WithoutTrailingSeparator(const fs::path& folder) {
    // For example, "/tmp/w/" has no filename and becomes "/tmp/w", while "/tmp/w" is kept as it
    // is.
    return folder.has_filename() ? folder : folder.parent_path();
}

// Copies an archive through an output that enciphers or a file that does not.
template <typename Sink> void CopyArchive(TArchiveInput& in, Sink&& write) {
    std::vector<char> buffer(1 << 20);
    // Chunks of up to 1 MiB are passed on with their offsets. A zero-byte read before Size is
    // reached means the input is shorter than it claims, so it throws instead of looping.
    for (std::uint64_t offset = 0; offset < in.Size();) {
        std::size_t n = in.ReadAt(offset, buffer.data(), buffer.size());
        if (n == 0)
            throw TFileError("archive ends early");
        write(offset, std::string_view(buffer.data(), n));
        offset += n;
    }
}

// A plain archive file as an archive input.
class TPlainArchive : public TArchiveInput {
public:
    // The whole archive is read into memory at construction.
    explicit TPlainArchive(const fs::path& file) : FBytes(ReadFileBytes(file)) {}
    std::uint64_t Size() const override { return FBytes.size(); }
    std::size_t ReadAt(std::uint64_t offset, char* out, std::size_t count) override {
        // std::string::copy throws when the start lies past the end; clamping it makes such reads
        // return 0, which CopyArchive reports as an early end.
        return FBytes.copy(out, count, std::min<std::uint64_t>(offset, FBytes.size()));
    }

private:
    std::string FBytes;
};

} // namespace

fs::path TBuildDataFile::LocalPackagePath(const std::string& xmguid, const std::string& rwguid) {
    // The two ids are concatenated with no separator between them.
    return SafeJoin(ProgramFolder() / "xm", Utf8(xmguid + rwguid + ".dat"));
}

bool TBuildDataFile::ZipFolder(const fs::path& folder, const fs::path& archive) {
    try {
        TWaitProgress progress(FContext.Ui());
        ZipFolderTree(folder, archive, progress.Callback());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TBuildDataFile::EncodePackage(const fs::path& archive, const fs::path& package) {
    try {
        TPlainArchive in(archive);
        TPackageOutput out(package);
        CopyArchive(in, [&](std::uint64_t offset, std::string_view bytes) { out.WriteAt(offset, bytes); });
        out.Commit(in.Size());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

int TBuildDataFile::DecodePackage(const fs::path& package, const fs::path& archive) {
    try {
        TPackageInput in(package);
        TAtomicFileWriter out(archive);
        CopyArchive(in, [&](std::uint64_t, std::string_view bytes) { out.Write(bytes); });
        // The decoded archive is a scratch file, so the sync before the rename is skipped.
        out.Commit(false);
        return 1;
    } catch (const std::exception&) {
        return -1;
    }
}

bool TBuildDataFile::UnzipAll(const fs::path& archive, const fs::path& folder) {
    try {
        TWaitProgress progress(FContext.Ui());
        UnzipTree(archive, folder, progress.Callback());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

int TBuildDataFile::UnzipEntry(const fs::path& archive, const fs::path& folder, const std::string& entryName) {
    try {
        TWaitProgress progress(FContext.Ui());
        return UnzipByFileName(archive, folder, Utf8(entryName), progress.Callback());
    } catch (const std::exception&) {
        return -1;
    }
}

fs::path TBuildDataFile::PackWorkFolder(const fs::path& workFolder, const fs::path& package) {
    try {
        if (package.has_parent_path())
            fs::create_directories(package.parent_path());
        TWaitProgress progress(FContext.Ui());
        TPackageOutput out(package);
        ZipFolderTree(workFolder, out, progress.Callback());
        return package;
    } catch (const std::exception&) {
        return {};
    }
}

int TBuildDataFile::ExtractPackage(const fs::path& package, const fs::path& folder, const std::string& entryName) {
    std::unique_ptr<TPackageInput> in;
    try {
        in = std::make_unique<TPackageInput>(package);
    } catch (const std::exception&) {
        return kNotAPackage;
    }
    try {
        TWaitProgress progress(FContext.Ui());
        if (!entryName.empty())
            return UnzipByFileName(*in, folder, Utf8(entryName), progress.Callback());
        UnzipTree(*in, folder, progress.Callback());
        return 1;
    } catch (const std::exception&) {
        return -1;
    }
}

std::string TBuildDataFile::UnpackDataPackage(const fs::path& package, const fs::path& folder,
                                              const std::string& entryName) {
    if (!fs::is_regular_file(package))
        return "-1";
    std::error_code ec;
    // A failure to create the folder is ignored here and surfaces in the extraction instead.
    fs::create_directories(folder, ec);
    // Zero entries written still counts as success; both -1 and kNotAPackage lead to the package
    // being deleted.
    if (ExtractPackage(package, folder, entryName) >= 0)
        return "1";
    RemoveQuietly(package);
    return "-1";
}

fs::path TBuildDataFile::CreateWorkFolder() {
    // Appending an empty element adds the trailing separator.
    return CreateRandomWorkFolder() / "";
}

void TBuildDataFile::DeleteFolder(const fs::path& folder) {
    DeleteFolderTree(WithoutTrailingSeparator(folder));
}

} // namespace vorax
