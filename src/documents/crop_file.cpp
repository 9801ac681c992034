/*
 * Holds one exclusive temporary JPEG for a cropped picture. The constructor creates it, Write
 * rewrites it through the same handle, and the destructor closes it and removes it unless Keep was
 * called.
 */
#include "documents/crop_file.h"

#include <QImageWriter>

#include <cstdlib>
#include <unistd.h>

namespace vorax {

TCropFile::TCropFile() {
    std::string name = (std::filesystem::temp_directory_path() / "~PtemXXXXXX.jpg").string();
    // mkstemps: O_CREAT | O_EXCL, mode 0600.
    const int fd = ::mkstemps(name.data(), 4);
    // On failure FPath stays empty and Valid is false, so Write fails and the destructor removes
    // nothing.
    if (fd < 0)
        return;
    FPath = name;
    // When QFile cannot take over the descriptor, it is closed here; FPath is already set, so the
    // empty file is still removed.
    if (!FFile.open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle))
        ::close(fd);
}

TCropFile::~TCropFile() {
    FFile.close();
    if (!FKeep && !FPath.empty()) {
        std::error_code ignored;
        std::filesystem::remove(FPath, ignored);
    }
}

bool TCropFile::Write(const QImage& picture) {
    if (!FFile.isOpen() || !FFile.resize(0) || !FFile.seek(0))
        return false;
    QImageWriter writer(&FFile, "jpeg");
    writer.setQuality(90);
    return writer.write(picture) && FFile.flush();
}

} // namespace vorax
