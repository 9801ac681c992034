/*
 * Installs a file by copying it under a temporary name beside the target, setting its permissions
 * and renaming it over the target. A check of the file's first bytes decides whether a new file
 * gets execute bits.
 */
#include "updater/install_file.h"

#include <fstream>
#include <random>

namespace vorax {

namespace fs = std::filesystem;

namespace {

bool LooksLikeProgram(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char head[4] = {};
    in.read(head, sizeof head);
    // gcount limits the check to the bytes actually read, so a file shorter than four bytes is
    // compared only on what it holds.
    std::string_view start(head, static_cast<std::size_t>(in.gcount()));
    return start.starts_with("\x7f"
                             "ELF") ||
           start.starts_with("#!");
}

fs::path TemporaryBeside(const fs::path& target) {
    std::random_device device;
    fs::path temporary = target;
    temporary += ".new" + std::to_string(device() % 1000000);
    return temporary;
}

} // namespace

void InstallFileAtomic(const fs::path& source, const fs::path& target) {
    std::error_code ec;
    fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
    if (fs::exists(target, ec))
        mode = fs::status(target).permissions() | fs::perms::owner_write;
    else if (LooksLikeProgram(source))
        mode |= fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    fs::create_directories(target.parent_path());
    const fs::path temporary = TemporaryBeside(target);
    try {
        fs::copy_file(source, temporary, fs::copy_options::overwrite_existing);
        fs::permissions(temporary, mode);
        // A rename within the same folder replaces the target in one step. On any failure, the
        // temporary copy is removed and the error is rethrown.
        fs::rename(temporary, target);
    } catch (...) {
        fs::remove(temporary, ec);
        throw;
    }
}

} // namespace vorax
