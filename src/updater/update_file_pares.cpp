/*
 * Reads an INI update list into a TUpdateFileList, one entry per section, with the section name as
 * the file name and the FilePath, FileMD5, regsvr32, run and datetime keys copied as text. Each
 * section must pass three checks in turn before it is added: the name must be a relative name,
 * FilePath must be a relative folder, and the combined name must not be protected. A section that
 * fails a check is recorded with a GBK reason through AddRefused instead of being added.
 */
#include "updater/update_file_pares.h"

#include "base/ini_file.h"
#include "base/text.h"
#include "updater/update_paths.h"

namespace vorax {

std::unique_ptr<TUpdateFileList> TUpdateFilePares::Parse(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return nullptr;
    TIniFile ini(file);
    auto list = std::make_unique<TUpdateFileList>();
    for (const std::string& section : ini.ReadSections()) {
        if (list->Find(section))
            continue;
        auto item = std::make_unique<TUpdateFile>();
        item->FileName = section;
        item->FilePath = ini.ReadString(section, "FilePath", "");
        item->FileMD5 = ini.ReadString(section, "FileMD5", "");
        // The defaults "0" matter because the install steps act only on the exact text "1", so a
        // section without these keys is never unregistered or started.
        item->regsvr32 = ini.ReadString(section, "regsvr32", "0");
        item->run = ini.ReadString(section, "run", "0");
        item->datetime = ini.ReadString(section, "datetime", "");
        // Only whether the name converts is used here; the converted path is not kept. The checks
        // run in this order, so a refusal names only the first check that failed.
        if (!UpdateFileName(section)) {
            list->AddRefused("[" + section + "]: " + Gbk("文件名不在程序目录内"));
            continue;
        }
        if (!UpdateFolderPath(item->FilePath)) {
            list->AddRefused("[" + section + "] FilePath=" + item->FilePath + ": " + Gbk("路径不在程序目录内"));
            continue;
        }
        // This runs only after both paths passed, because RelativeName combines the two values
        // that were just checked.
        if (ProtectedUpdateName(item->RelativeName())) {
            list->AddRefused("[" + section + "]: " + Gbk("升级程序自身和配置文件不能从升级列表更新"));
            continue;
        }
        list->Add(std::move(item));
    }
    return list;
}

} // namespace vorax
