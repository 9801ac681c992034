#include "updater/ini_options.h"

#include "base/ini_file.h"

namespace vorax {

namespace {

constexpr const char* kOptions = "options";
constexpr const char* kUpdate = "update";

// A present value that is not a number reads as false; only a missing key keeps the current value.
bool ReadFlag(const TIniFile& ini, const char* key, bool current) {
    return ini.ValueExists(kOptions, key) ? ini.ReadInteger(kOptions, key, 0) != 0 : current;
}

} // namespace

void TIniOptions::Load(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return;
    try {
        TIniFile ini(file);
        SubSys = ini.ReadString(kOptions, "SubSys", SubSys);
        IsUpdate = ReadFlag(ini, "IsUpdate", IsUpdate);
        RunExe = ini.ReadString(kOptions, "RunExe", RunExe);
        UpdateDownload = ReadFlag(ini, "UpdateDownload", UpdateDownload);
        updateurl = ini.ReadString(kUpdate, "updateurl", updateurl);
    } catch (const std::exception&) {
        // An unreadable file leaves the values read so far.
    }
}

void TIniOptions::Save(const std::filesystem::path& file) const {
    try {
        TIniFile ini(file);
        ini.WriteString(kOptions, "SubSys", SubSys);
        ini.WriteBool(kOptions, "IsUpdate", IsUpdate);
        ini.WriteString(kOptions, "RunExe", RunExe);
        ini.WriteBool(kOptions, "UpdateDownload", UpdateDownload);
        ini.WriteString(kUpdate, "updateurl", updateurl);
    } catch (const std::exception&) {
    }
}

std::string TIniOptions::ListAddress() const {
    return updateurl + SubSys + ".htm";
}

} // namespace vorax
