/*
 * Runs the updater from start to end. The options are read and the folders made, a previous
 * update's changed files are optionally backed up, and the list is fetched and compared with the
 * installed files. The user is then asked, unless the run is unattended, and either the update
 * runs or the client starts. RunUpdate downloads, saves IsUpdate, installs, and then handles the
 * regsvr32 and run entries of the list kept in FStartList. Notify and LogLine send messages to
 * boxes and the view, or to the log and stderr in unattended runs.
 */
#include "updater/update_steps.h"

#include "base/files.h"
#include "base/text.h"
#include "updater/program_starter.h"
#include "updater/update_file_server.h"
#include "updater/update_paths.h"

#include <iostream>

namespace vorax {

namespace fs = std::filesystem;

namespace {

// Read-only files would block the update on Windows; here the owner's write bit is the counterpart.
void MakeWritable(const fs::path& file) {
    // Errors are collected in ec and ignored; a file that does not exist is left alone.
    std::error_code ec;
    if (fs::exists(file, ec))
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, ec);
}

} // namespace

TUpdateSteps::TUpdateSteps(fs::path programFolder, TUpdateView& view)
    : FProgramFolder(std::move(programFolder)), FView(view), FStartList(std::make_unique<TUpdateFileList>()) {}

TUpdateSteps::~TUpdateSteps() = default;

// The user's regional date formats are not touched: this system writes and reads fixed date forms.
bool TUpdateSteps::LoadOptions() {
    // Both files are made writable before use, so that later writes such as FOptions.Save can
    // replace them.
    MakeWritable(LocalListFile());
    MakeWritable(OptionsFile());
    std::error_code ec;
    if (!fs::exists(OptionsFile(), ec))
        return false;
    FOptions.Load(OptionsFile());
    FListAddress = FOptions.ListAddress();
    FUrlText = FOptions.updateurl;
    FView.SetUrlText(FUrlText);
    // Failures to make the folders are ignored here.
    fs::create_directories(FProgramFolder / "update", ec);
    fs::create_directories(FProgramFolder / "backup", ec);
    return true;
}

TUpdateSteps::TStartResult TUpdateSteps::StartUp() {
    if (!LoadOptions()) {
        FExitCode = kNoOptions;
        Notify(Gbk("找不到升级设置文件 update.dll，无法检查更新：") + PathToGbk(OptionsFile()) +
                   Gbk("\r\n请把安装时附带的 update.dll 放到该位置（或让 VORAX_HOME 指向含有它的文件夹）后重新运行。"),
               Gbk("提示"), TMsgIcon::Warning);
        return TStartResult::End;
    }
    // The server is local to StartUp, and its list survives only through TakeList into FStartList.
    TUpdateFileServer server(FProgramFolder, "update", "backup", FOptions.updateurl);
    // IsUpdate is saved as true after a successful download. In that case the previous local list
    // is used to back up changed files before FetchList replaces that list.
    if (FOptions.IsUpdate) {
        try {
            server.LoadLocalList(LocalListFile());
            server.ComputeLocalState(FProgramFolder);
            server.BackUpChanged();
        } catch (const std::exception&) {
        }
    }
    try {
        // A failed fetch is only logged; with an empty list MarkChanged returns false and the
        // client starts.
        if (server.FetchList(FListAddress, LocalListFile()) != 1)
            LogLine(server.ErrorText());
        server.ComputeLocalState(FProgramFolder);
        bool marked = server.MarkChanged();
        LogRefused(server.List());
        FStartList = server.TakeList();
        // The short-circuit skips the question box in unattended runs.
        if (marked && (FUnattended || ShowMessageBox(Gbk("发现有程序需要更新，是否更新程序？"), Gbk("提示"),
                                                     TMsgButtons::OkCancel, TMsgIcon::Question) == TMsgResult::Ok)) {
            RunUpdate();
            return TStartResult::End;
        }
        StartClient();
        return TStartResult::End;
    } catch (const std::exception& error) {
        LogLine(error.what());
        // Unattended runs end on an error, while an attended run shows the window so the log can
        // be read.
        if (FUnattended)
            return TStartResult::End;
        FView.ShowWindow();
        return TStartResult::StayOpen;
    }
}

void TUpdateSteps::RunUpdate() {
    if (!FUnattended) {
        FView.ShowWindow();
        FView.BringToFront();
    }
    if (DownloadAll() != 1) {
        // Nothing was installed: the client runs on the files it has, unless the user quit.
        if (!FAborted)
            StartClient();
        return;
    }
    // IsUpdate is saved before installing, so the next start runs the backup pass above.
    FOptions.IsUpdate = true;
    FOptions.Save(OptionsFile());
    Notify(Gbk("更新完成，点击确定进入系统"), Gbk("提示"));
    FView.BringToFront();
    InstallAll();
    // These use FStartList, the list marked at start-up.
    UnregisterMarked(*FStartList);
    RunMarked(*FStartList);
}

void TUpdateSteps::StartClient() {
    if (FOptions.RunExe.empty())
        return;
    // RunExe names a program of this installation, never one elsewhere.
    const std::optional<fs::path> name = UpdateFileName(FOptions.RunExe);
    if (!name || !StaysInside(FProgramFolder, FProgramFolder / *name)) {
        // Exit code 69 is used both when RunExe is refused and when the program fails to start.
        FExitCode = kClientNotStarted;
        LogLine(Gbk("RunExe不在程序目录内，不启动：") + FOptions.RunExe +
                Gbk("（请在 update.dll 中改为程序目录内的程序）"));
        return;
    }
    fs::path client = FProgramFolder / *name;
    // Program names match without letter case: the default "voraxclient" is the installed "VORAXClient".
    if (std::optional<fs::path> found = FindIgnoringCase(client.parent_path(), client.filename().string()))
        client = *found;
    // A successful start leaves FExitCode at its current value.
    if (StartProgram(client))
        return;
    FExitCode = kClientNotStarted;
    LogLine(Gbk("无法启动客户端程序：") + PathToGbk(client) + Gbk("（update.dll 的 RunExe 指向它）"));
}

void TUpdateSteps::Notify(const std::string& text, const std::string& caption, TMsgIcon icon) {
    if (FUnattended) {
        // Unattended output puts the caption before the text on a single line.
        LogLine(caption + " " + text);
        return;
    }
    ShowMessageBox(text, caption, TMsgButtons::Ok, icon);
}

void TUpdateSteps::LogLine(const std::string& text) {
    FView.Log(text + "\r\n");
    if (FUnattended)
        std::cerr << Utf8(text) << '\n';
}

void TUpdateSteps::LogRefused(const TUpdateFileList& list) {
    for (const std::string& why : list.Refused())
        LogLine(Gbk("拒绝升级项：") + why);
}

} // namespace vorax
