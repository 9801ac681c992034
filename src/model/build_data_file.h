#pragma once

#include "base/editor_context.h"

#include <filesystem>
#include <string>

namespace vorax {

namespace fs = std::filesystem;

// Builds and opens data packages: a folder zipped, then the archive's first 10240 bytes
// enciphered as one stream (10248 bytes), the rest unchanged. Packing and unpacking stream
// between the folder and the package: no plain copy of the archive is written anywhere, so no
// scratch name can meet a user's file or another editor's. Created for one operation.
// Model texts (entry names, header values) are GBK; paths are paths on disk.
class TBuildDataFile {
public:
    // The wait dialog with the progress goes to the context's port.
    explicit TBuildDataFile(TEditorContext context = {}) : FContext(std::move(context)) {}

    // The header of an upload package, in line order; the fifth line is always "qqq".
    std::string AskNo;
    std::string XMVersion;
    std::string ProjectName;
    std::string AwardName;
    std::string TemplateAskNo;
    // Set while an upload package is built.
    fs::path UploadPath;
    fs::path PayloadPath;

    // The local copy of a server project: program folder, "xm", XMGUID + RWGUID + ".dat".
    static fs::path LocalPackagePath(const std::string& xmguid, const std::string& rwguid);

    bool ZipFolder(const fs::path& folder, const fs::path& archive);
    bool EncodePackage(const fs::path& archive, const fs::path& package);
    // 1, or -1 when the package is missing, empty or cannot be deciphered.
    int DecodePackage(const fs::path& package, const fs::path& archive);
    bool UnzipAll(const fs::path& archive, const fs::path& folder);
    // Extracts the files named `entryName` (GBK, ASCII case ignored) flat into `folder`;
    // the number written, or -1 when the archive is broken or unsafe.
    int UnzipEntry(const fs::path& archive, const fs::path& folder, const std::string& entryName);

    // ExtractPackage's answer for a package that is missing, empty or cannot be deciphered.
    static constexpr int kNotAPackage = -2;
    // Unpacks `package` into `folder` (only the files named `entryName` when given, flat, as
    // UnzipEntry does): 1 or the number of entries written, -1 for a broken or unsafe archive,
    // kNotAPackage. Never deletes the package.
    int ExtractPackage(const fs::path& package, const fs::path& folder, const std::string& entryName = {});
    // Packs `workFolder` into `package`, which is replaced only once complete; the package path,
    // or an empty path when packing failed (an existing package is then left as it was).
    fs::path PackWorkFolder(const fs::path& workFolder, const fs::path& package);
    // "1", or "-1" after deleting a package that cannot be opened.
    std::string UnpackDataPackage(const fs::path& package, const fs::path& folder, const std::string& entryName = {});
    // Writes AskNo + ".DAT" in the program folder from the header fields and `workFolder`;
    // returns its path. Throws on failure, leaving no payload behind.
    fs::path WriteUploadPackage(const fs::path& workFolder);

    // A new folder under the system temporary folder, with a trailing separator.
    static fs::path CreateWorkFolder();
    static void DeleteFolder(const fs::path& folder);

private:
    TEditorContext FContext;
};

} // namespace vorax
