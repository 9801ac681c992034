#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace vorax {

// Every interaction the system has with its user passes through this port, so that code
// below the user interface never touches a toolkit. Texts cross it as GBK bytes.

enum class TMsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class TMsgIcon { None, Information, Warning, Error, Question };
enum class TMsgResult { Ok = 1, Cancel = 2, Yes = 6, No = 7 };
// Whose window a dialog belongs to: none, the application's main window, or the editor control.
enum class TOwner { None, Application, Control };

struct TMessage {
    std::string Text;
    std::string Caption;
    TMsgButtons Buttons = TMsgButtons::Ok;
    TMsgIcon Icon = TMsgIcon::None;
    TOwner Owner = TOwner::Application;
    bool TopMost = true;
};

// The modeless wait dialog; closes when destroyed.
class TWaitDialog {
public:
    virtual ~TWaitDialog() = default;
    virtual void SetMessage(const std::string& text) = 0;
    virtual void Repaint() = 0;
    virtual void ProgressBegin(long long total) = 0;
    // Moves the bar and lets the event loop run once.
    virtual void Progress(long long current) = 0;
};

// The block-upload progress window with its stop control; closes when destroyed.
class TUploadProgress {
public:
    virtual ~TUploadProgress() = default;
    virtual void SetProgress(long long current, long long total) = 0;
    // True until the user presses the stop control.
    virtual bool Continue() const = 0;
};

// What the upload choice dialog returns.
enum class TUploadChoice { Exit = 0, Resume = 1, Cancel = 2 };

struct TProxyFields {
    std::string Server;
    int Port = 0;
    std::string UserName;
    std::string Password;
};

struct TProjectInfoFields {
    std::string TemplateName;
    std::string AwardCaption;
    std::string ProjectNumber;
    std::string CheckCode;
    std::string Year;
    bool Locked = false;
};

struct TFileChoice {
    std::string Title;
    // Qt-style filter list, e.g. "PDF文件 (*.pdf);;所有文件 (*.*)".
    std::string Filter;
    std::filesystem::path Directory;
    std::string FileName;
};

class TUserInterface {
public:
    virtual ~TUserInterface() = default;

    virtual TMsgResult MessageBox(const TMessage& message) = 0;
    virtual std::unique_ptr<TWaitDialog> ShowWait(const std::string& text, TOwner owner) = 0;
    virtual std::unique_ptr<TUploadProgress> ShowUploadProgress() = 0;
    virtual TUploadChoice AskUploadChoice() = 0;
    // Fills the dialog from `fields`; on OK stores the trimmed fields back and returns true.
    virtual bool AskProxy(TProxyFields& fields) = 0;
    // Returns true when accepted; the edited number, check code and year are stored back.
    virtual bool EditProjectInfo(TProjectInfoFields& fields) = 0;
    virtual void ShowTip(const std::string& text) = 0;
    virtual std::optional<std::filesystem::path> ChooseOpenFile(const TFileChoice& choice) = 0;
    virtual std::optional<std::filesystem::path> ChooseSaveFile(const TFileChoice& choice) = 0;
    // A file path or an address, handed to the desktop's default program.
    virtual bool OpenWithDefaultProgram(const std::string& pathOrUrl) = 0;
    virtual void ProcessEvents() = 0;
};

// The process's default port, for programs with one editor and for code that is given no
// context. Before anything is installed, a silent port answers every question with its default.
TUserInterface& Ui();
// Installs a port (not owned); nullptr restores the silent one.
void SetUi(TUserInterface* ui);

// Installs a port as the process default for its lifetime, then restores the one it replaced.
class TScopedUi {
public:
    explicit TScopedUi(TUserInterface& ui);
    ~TScopedUi();
    TScopedUi(const TScopedUi&) = delete;
    TScopedUi& operator=(const TScopedUi&) = delete;

private:
    TUserInterface* FPrevious;
};

// The common message box: caption, text, buttons; owned by the application and top-most.
TMsgResult ShowMessageBox(const std::string& text, const std::string& caption, TMsgButtons buttons = TMsgButtons::Ok,
                          TMsgIcon icon = TMsgIcon::None);
// The same box on a given port.
TMsgResult ShowMessageBox(TUserInterface& ui, const std::string& text, const std::string& caption,
                          TMsgButtons buttons = TMsgButtons::Ok, TMsgIcon icon = TMsgIcon::None);

} // namespace vorax
