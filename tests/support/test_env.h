#pragma once

#include <filesystem>
#include <string>

namespace vorax::test {

// The independently written samples beside the repository (../shared/samples, or VORAX_SHARED_SAMPLES).
std::filesystem::path SharedSamples();
// tests/data of this repository.
std::filesystem::path TestData();
// samples/demo of this repository: its template and filled project.
std::filesystem::path Demo();

// A fresh folder under the temporary folder, removed with its contents when the object dies.
class TTempFolder {
public:
    TTempFolder();
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    const std::filesystem::path& Path() const { return FPath; }
    std::filesystem::path operator/(const std::string& name) const { return FPath / name; }

private:
    std::filesystem::path FPath;
};

} // namespace vorax::test
