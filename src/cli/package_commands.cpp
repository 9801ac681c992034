#include "base/files.h"
#include "base/text.h"
#include "cli/cli_command.h"
#include "model/build_data_file.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace vorax::cli {

namespace fs = std::filesystem;

namespace {

void RemoveQuietly(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
}

// Positional arguments, and the value of `--entry` when `entry` is given.
bool SplitArgs(const std::vector<std::string>& args, std::vector<std::string>& positional, std::string* entry) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (entry != nullptr && args[i] == "--entry" && i + 1 < args.size())
            *entry = args[++i];
        else if (entry != nullptr && args[i].rfind("--entry=", 0) == 0)
            *entry = args[i].substr(8);
        else if (args[i].rfind("--", 0) == 0)
            return false;
        else
            positional.push_back(args[i]);
    }
    return true;
}

} // namespace

int RunPackCommand(const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        std::printf("usage: vorax pack FOLDER PACKAGE\n\n"
                    "Zips FOLDER (a work folder or a template folder tree) and writes it as the data package\n"
                    "PACKAGE (.dat or .MB), replacing an existing package only once the new one is complete.\n"
                    "The package password is VORAX_PACKAGE_PASSWORD when set.\n");
        return 0;
    }
    std::vector<std::string> positional;
    if (!SplitArgs(args, positional, nullptr) || positional.size() != 2)
        return Fail("pack: expected FOLDER PACKAGE (see 'vorax pack --help')", 64);
    fs::path folder = positional[0];
    fs::path package = positional[1];
    if (!fs::is_directory(folder))
        return Fail("pack: " + folder.string() + " is not a folder", 66);
    if (fs::is_directory(package))
        return Fail("pack: " + package.string() + " is a folder", 73);
    // The scratch archive goes beside the package, not beside the folder, which may be read-only.
    package = fs::absolute(package);
    fs::path archive = package.parent_path() / ("." + package.filename().string() + ".zip");
    TBuildDataFile builder;
    bool ok = builder.ZipFolder(folder, archive) && builder.EncodePackage(archive, package);
    RemoveQuietly(archive);
    if (!ok)
        return Fail("pack: cannot write " + package.string(), 73);
    std::printf("packed %s into %s (%ju bytes)\n", folder.string().c_str(), package.string().c_str(),
                static_cast<std::uintmax_t>(fs::file_size(package)));
    return 0;
}

// Unlike the control, the tool never deletes a package it cannot open: it is the user's file.
int RunUnpackCommand(const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        std::printf("usage: vorax unpack PACKAGE FOLDER [--entry NAME]\n\n"
                    "Deciphers and unzips the data package PACKAGE into FOLDER (created when missing),\n"
                    "replacing files of the same names. With --entry, only the files named NAME (letter\n"
                    "case ignored) are written, directly into FOLDER.\n"
                    "The package password is VORAX_PACKAGE_PASSWORD when set.\n");
        return 0;
    }
    std::vector<std::string> positional;
    std::string entry;
    if (!SplitArgs(args, positional, &entry) || positional.size() != 2)
        return Fail("unpack: expected PACKAGE FOLDER [--entry NAME] (see 'vorax unpack --help')", 64);
    fs::path package = positional[0];
    fs::path folder = fs::absolute(positional[1]);
    if (!fs::is_regular_file(package))
        return Fail("unpack: no package at " + package.string(), 66);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        return Fail("unpack: cannot create " + folder.string() + ": " + ec.message(), 73);

    TBuildDataFile builder;
    fs::path archive = folder / "~E1001.tmp";
    if (builder.DecodePackage(package, archive) != 1) {
        RemoveQuietly(archive);
        return Fail("unpack: " + package.string() + " is not a package (damaged, or another password)", 65);
    }
    int written = entry.empty() ? (builder.UnzipAll(archive, folder) ? 1 : -1)
                                : builder.UnzipEntry(archive, folder, Gbk(entry));
    RemoveQuietly(archive);
    if (written < 0)
        return Fail("unpack: " + package.string() + " holds a damaged archive or an entry outside its folder", 65);
    if (written == 0)
        return Fail("unpack: no entry named " + entry + " in " + package.string(), 1);
    std::printf("unpacked %s into %s\n", package.string().c_str(), folder.string().c_str());
    return 0;
}

} // namespace vorax::cli
