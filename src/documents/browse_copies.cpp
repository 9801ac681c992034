#include "documents/browse_copies.h"

#include "base/files.h"
#include "base/guid.h"

#include <cstdlib>
#include <string>

namespace vorax {

namespace fs = std::filesystem;

TBrowseCopies::~TBrowseCopies() {
    if (!FFolder.empty())
        DeleteFolderTree(FFolder);
}

fs::path TBrowseCopies::NewCopyPath() {
    if (FFolder.empty()) {
        std::string pattern = (fs::temp_directory_path() / "vorax-view-XXXXXX").string();
        // mkdtemp makes the folder with mode 0700, so no other user can read or plant a copy.
        if (!mkdtemp(pattern.data()))
            throw TFileError("cannot create a private folder under " + fs::temp_directory_path().string());
        FFolder = pattern;
    }
    fs::path path;
    do
        path = FFolder / (std::to_string(RandomInRange(1000000, 2000000000)) + ".Pdf");
    while (fs::exists(path));
    return path;
}

} // namespace vorax
