/*
 * Holds the install phase of TUpdateSteps. InstallAll backs up and then replaces only the files
 * that the download phase verified, and then starts the client. UnregisterMarked and RunMarked act
 * on list entries flagged with regsvr32 or run, but only after the installed file matches the
 * list's MD5 again. Interrupt and Abort set the flags that the download and RunUpdate steps read.
 */
#include "updater/update_steps.h"

#include "base/crypto.h"
#include "base/files.h"
#include "base/text.h"
#include "updater/install_file.h"
#include "updater/program_starter.h"
#include "updater/update_paths.h"

namespace vorax {

namespace fs = std::filesystem;

void TUpdateSteps::InstallAll() {
    FView.SetNextButton(Gbk("复制新文件.."), false);
    FView.SetStopEnabled(false);
    std::vector<fs::path> names;
    // Names are filtered before anything is copied, so a name that leads out through a link is
    // neither backed up nor installed.
    for (const fs::path& name : FVerified) {
        if (StaysInside(FProgramFolder, FProgramFolder / name))
            names.push_back(name);
        else
            LogLine(PathToGbk(name) + Gbk("经符号链接指向程序目录之外，不安装"));
    }
    // Clearing FVerified means a second call installs nothing until a new download verifies files
    // again.
    FVerified.clear();
    // Every backup is made before any file is replaced. A failed backup is only logged and does
    // not hold back that file's install.
    for (const fs::path& name : names) {
        const fs::path installed = FProgramFolder / name;
        // For example, "plugins/ocx.so" is backed up as backup/plugins/ocx.so.bak under the
        // program folder.
        const fs::path backup = FProgramFolder / "backup" / name.parent_path() / (name.filename().string() + ".bak");
        std::error_code ec;
        if (!fs::is_regular_file(installed, ec) || !StaysInside(FProgramFolder, backup))
            continue;
        try {
            fs::create_directories(backup.parent_path());
            CopyFileReplacing(installed, backup);
        } catch (const std::exception& error) {
            LogLine(error.what());
        }
    }
    for (const fs::path& name : names) {
        const fs::path downloaded = FProgramFolder / "update" / name;
        std::error_code ec;
        if (!fs::is_regular_file(downloaded, ec))
            continue;
        try {
            InstallFileAtomic(downloaded, FProgramFolder / name);
            // The downloaded copy is removed only after a successful install, so a file that
            // failed stays in the update folder.
            fs::remove(downloaded, ec);
            LogLine(Gbk("已更新：") + PathToGbk(name));
        } catch (const std::exception& error) {
            LogLine(error.what());
        }
    }
    // The client is started after the install loop, whichever files succeeded.
    StartClient();
}

void TUpdateSteps::UnregisterMarked(const TUpdateFileList& list) {
    for (int i = 0; i < list.Count(); ++i) {
        const TUpdateFile& file = list.Item(i);
        // Only the exact text "1" on an entry that needs an update qualifies.
        if (file.regsvr32 != "1" || !file.NeedUpdate)
            continue;
        const fs::path library = FProgramFolder / file.RelativeName();
        // The library on disk must match the list's MD5 before any of its code is called.
        if (!StaysInside(FProgramFolder, library) || !Verified(library, file.FileMD5)) {
            LogLine(file.FileName + Gbk("与升级列表的校验码不符，不调用"));
            continue;
        }
        try {
            switch (CallDllUnregisterServer(library)) {
            case TUnregisterResult::NotLoaded:
                Notify(file.FileName + Gbk("无法装载"), Gbk("自动升级程序"));
                break;
            case TUnregisterResult::NoEntryPoint:
                Notify(file.FileName + Gbk("不是有效的控件"), Gbk("自动升级程序"));
                break;
            case TUnregisterResult::Called:
                break;
            }
        } catch (const std::exception&) {
        }
    }
}

// Same filtering as UnregisterMarked, keyed on the run flag, and a failure to start is ignored.
void TUpdateSteps::RunMarked(const TUpdateFileList& list) {
    for (int i = 0; i < list.Count(); ++i) {
        const TUpdateFile& file = list.Item(i);
        if (file.run != "1" || !file.NeedUpdate)
            continue;
        const fs::path program = FProgramFolder / file.RelativeName();
        if (!StaysInside(FProgramFolder, program) || !Verified(program, file.FileMD5)) {
            LogLine(file.FileName + Gbk("与升级列表的校验码不符，不运行"));
            continue;
        }
        try {
            StartProgram(program);
        } catch (const std::exception&) {
        }
    }
}

void TUpdateSteps::Interrupt() {
    // Clearing FDownloaded keeps a partial download from counting as complete.
    FDownloaded = false;
    FInterrupted = true;
    LogLine(Gbk("已中断下载;"));
}

void TUpdateSteps::Abort() {
    Interrupt();
    // FAborted is what keeps RunUpdate from starting the client after a failed download.
    FAborted = true;
}

} // namespace vorax
