#pragma once

#include "base/user_interface.h"
#include "updater/ini_options.h"
#include "updater/update_file.h"
#include "updater/update_view.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vorax {

// The updater's work: start-up, download, install and the follow-up steps, without a toolkit.
class TUpdateSteps {
public:
    enum class TStartResult { End, StayOpen };

    TUpdateSteps(std::filesystem::path programFolder, TUpdateView& view);
    ~TUpdateSteps();

    // Unattended: the update question is answered with OK, the window stays hidden and messages
    // go to the log instead of boxes.
    void SetUnattended(bool on) { FUnattended = on; }
    bool Unattended() const { return FUnattended; }

    // Everything the program does at start; End when the program is to end now.
    TStartResult StartUp();
    // The program's exit code: 0, or kNoOptions / kClientNotStarted after those failures.
    static constexpr int kNoOptions = 78;
    static constexpr int kClientNotStarted = 69;
    int ExitCode() const { return FExitCode; }
    // The first steps of StartUp: reads the options and makes the folders; false without an options file.
    bool LoadOptions();
    // 1 when the list was fetched and every file that needs it was downloaded and checked, -1
    // otherwise. Leftovers of earlier runs are removed first.
    int DownloadAll();
    bool FetchFile(const std::string& address, const std::filesystem::path& target);
    // Installs the files DownloadAll downloaded and checked, and nothing else.
    void InstallAll();
    void UnregisterMarked(const TUpdateFileList& list);
    void RunMarked(const TUpdateFileList& list);
    void StartClient();

    // The stop button: DownloadAll ends before its next file.
    void Interrupt();
    // Closing during a transfer: the running transfer stops as well.
    void Abort();
    bool Transferring() const { return FTransferring; }
    bool Downloaded() const { return FDownloaded; }
    void SetDownloaded(bool on) { FDownloaded = on; }

    // The address box text; file addresses are built from it.
    const std::string& UrlText() const { return FUrlText; }
    void SetUrlText(std::string url) { FUrlText = std::move(url); }
    const TIniOptions& Options() const { return FOptions; }
    const std::vector<std::string>& NameList() const { return FNameList; }
    const TUpdateFileList* StartList() const { return FStartList.get(); }
    const std::filesystem::path& ProgramFolder() const { return FProgramFolder; }
    std::filesystem::path OptionsFile() const { return FProgramFolder / "update.dll"; }
    std::filesystem::path LocalListFile() const { return FProgramFolder / "update" / "update.dat"; }

private:
    void RunUpdate();
    void Notify(const std::string& text, const std::string& caption, TMsgIcon icon = TMsgIcon::None);
    void LogLine(const std::string& text);
    void LogRefused(const TUpdateFileList& list);
    bool Verified(const std::filesystem::path& file, const std::string& fileMd5);
    // False when the file needed an update and did not arrive intact.
    bool DownloadOne(int row, const TUpdateFile& fresh);
    void RemoveLeftovers();
    // The size the server announces (-1 when unknown), or nullopt when it cannot be asked.
    std::optional<long long> RemoteSize(const std::string& address);

    std::filesystem::path FProgramFolder;
    TUpdateView& FView;
    TIniOptions FOptions;
    std::string FListAddress;
    std::string FUrlText;
    std::unique_ptr<TUpdateFileList> FStartList;
    std::unique_ptr<TUpdateFileList> FFreshList;
    std::vector<std::string> FNameList;
    // Relative names downloaded and checked in this run: the only ones InstallAll installs.
    std::vector<std::filesystem::path> FVerified;
    bool FUnattended = false;
    int FExitCode = 0;
    bool FDownloaded = false;
    bool FInterrupted = false;
    bool FAborted = false;
    bool FTransferring = false;
};

} // namespace vorax
