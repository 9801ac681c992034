#pragma once

#include <QFile>
#include <QImage>

#include <filesystem>

namespace vorax {

// The photo editor's crop: a fresh file under the temporary folder, created exclusively and readable by
// the user alone, written through the handle that created it, so no planted name or link is followed.
class TCropFile {
public:
    TCropFile();
    ~TCropFile();
    TCropFile(const TCropFile&) = delete;
    TCropFile& operator=(const TCropFile&) = delete;

    const std::filesystem::path& Path() const { return FPath; }
    bool Valid() const { return FFile.isOpen(); }
    // Replaces the content with the picture as a JPEG of quality 90.
    bool Write(const QImage& picture);
    // Keeps the file when the object goes (the caller takes it over).
    void Keep() { FKeep = true; }

private:
    std::filesystem::path FPath;
    QFile FFile;
    bool FKeep = false;
};

} // namespace vorax
