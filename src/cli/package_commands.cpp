/*
 * Implements the pack and unpack commands. Each checks its arguments, then hands the zipping and
 * ciphering to TBuildDataFile, and maps failures to exit codes: 66 for missing input, 65 for
 * unusable data, 73 for an unwritable target, and 1 for an entry that is not found. Unpack writes
 * through a TOutputFolder, so a folder created for it disappears again unless something was
 * extracted.
 */
#include "base/files.h"
#include "base/text.h"
#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "cli/output_folder.h"
#include "model/build_data_file.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace vorax::cli {

namespace fs = std::filesystem;

namespace {

// Requires exactly two positionals and hands back a copy of both; `names` only fills the usage
// message.
std::vector<std::string> TwoPaths(const TCliArgs& parsed, const char* names) {
    if (parsed.Positional.size() != 2)
        throw TUsageError(std::string("expected ") + names);
    return parsed.Positional;
}

} // namespace

int RunPackCommand(const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        std::printf("usage: vorax pack FOLDER PACKAGE\n\n"
                    "Zips FOLDER (a work folder or a template folder tree, either holding the project file\n"
                    "工程文件.xml) and writes it as the data package PACKAGE (.dat or .MB), replacing an\n"
                    "existing package only once the new one is complete.\n"
                    "The package password is VORAX_PACKAGE_PASSWORD when set.\n");
        return 0;
    }
    const auto paths = TwoPaths(TCliArgs(args, {}), "FOLDER PACKAGE");
    fs::path folder = paths[0];
    fs::path package = paths[1];
    if (!fs::is_directory(folder))
        return Fail("pack: " + folder.string() + " is not a folder", 66);
    if (!FindIgnoringCase(folder, "工程文件.xml"))
        return Fail("pack: " + folder.string() + " holds no project file 工程文件.xml; give the work folder or the " +
                        "template folder that holds it",
                    65);
    if (fs::is_directory(package))
        return Fail("pack: " + package.string() + " is a folder", 73);
    // Checks that the target folder is writable before doing the costly pack. The path is made
    // absolute first because a bare name such as "x.dat" has an empty parent_path.
    if (std::string why = CannotWriteInto(fs::absolute(package).parent_path()); !why.empty())
        return Fail("pack: cannot write " + package.string() + ": " + why, 73);
    package = fs::absolute(package);
    // An empty result from PackWorkFolder is taken as a failed write.
    if (TBuildDataFile().PackWorkFolder(folder, package).empty())
        return Fail("pack: cannot write " + package.string() + " (is the disk full?)", 73);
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
    const TCliArgs parsed(args, {"--entry"});
    const auto paths = TwoPaths(parsed, "PACKAGE FOLDER");
    const std::string entry = parsed.Value("--entry");
    fs::path package = paths[0];
    if (!fs::is_regular_file(package))
        return Fail("unpack: no package at " + package.string(), 66);
    // If this fails, the TOutputFolder's destructor on return removes any folders it managed to
    // create.
    TOutputFolder folder(fs::absolute(paths[1]));
    if (!folder.Error().empty())
        return Fail("unpack: cannot write into " + paths[1] + ": " + folder.Error(), 73);

    // `written` is either kNotAPackage, another negative value for a damaged archive or an
    // escaping entry, zero when nothing matched, or a positive count. The entry name is converted
    // to GBK to match the names stored in the package.
    int written = TBuildDataFile().ExtractPackage(package, folder.Path(), Gbk(entry));
    if (written == TBuildDataFile::kNotAPackage)
        return Fail("unpack: " + package.string() + " is not a package (damaged, or another password)", 65);
    if (written < 0)
        return Fail("unpack: " + package.string() + " holds a damaged archive or an entry outside its folder", 65);
    if (written == 0)
        return Fail("unpack: no entry named " + entry + " in " + package.string(), 1);
    // Keep is called only after a successful extraction, so that the folder survives the
    // destructor.
    folder.Keep();
    std::printf("unpacked %s into %s\n", package.string().c_str(), folder.Path().string().c_str());
    return 0;
}

} // namespace vorax::cli
