/*
 * Routes every user interaction through one process-wide port pointer, which starts at a silent
 * port that writes messages and tips to stderr as UTF-8 and turns down every dialog. SetUi and
 * TScopedUi swap that pointer and Ui reads it. Both ShowMessageBox overloads fill a TMessage,
 * keeping its default owner and top-most flag, and hand it to a port.
 */
#include "user_interface.h"

#include "text.h"

#include <cstdio>

namespace vorax {

namespace {

// A wait dialog that does nothing, so code that reports progress runs unchanged without a window.
class TSilentWait : public TWaitDialog {
public:
    void SetMessage(const std::string&) override {}
    void Repaint() override {}
    void ProgressBegin(long long) override {}
    void Progress(long long) override {}
};

// Never stops an upload, because Continue always returns true.
class TSilentUpload : public TUploadProgress {
public:
    void SetProgress(long long, long long) override {}
    bool Continue() const override { return true; }
};

// Without a window system: messages go to stderr and every question takes its safe answer.
class TSilentUi : public TUserInterface {
public:
    // The text is converted from GBK to UTF-8 for the terminal. Ok answers Ok, YesNo answers No,
    // and OkCancel and YesNoCancel both answer Cancel.
    TMsgResult MessageBox(const TMessage& m) override {
        std::fprintf(stderr, "%s: %s\n", Utf8(m.Caption).c_str(), Utf8(m.Text).c_str());
        switch (m.Buttons) {
        case TMsgButtons::Ok:
            return TMsgResult::Ok;
        case TMsgButtons::YesNo:
            return TMsgResult::No;
        default:
            return TMsgResult::Cancel;
        }
    }
    std::unique_ptr<TWaitDialog> ShowWait(const std::string&, TOwner) override {
        return std::make_unique<TSilentWait>();
    }
    std::unique_ptr<TUploadProgress> ShowUploadProgress() override { return std::make_unique<TSilentUpload>(); }
    TUploadChoice AskUploadChoice() override { return TUploadChoice::Exit; }
    bool AskProxy(TProxyFields&) override { return false; }
    bool EditProjectInfo(TProjectInfoFields&) override { return false; }
    void ShowTip(const std::string& text) override { std::fprintf(stderr, "%s\n", Utf8(text).c_str()); }
    std::optional<std::filesystem::path> ChooseOpenFile(const TFileChoice&) override { return std::nullopt; }
    std::optional<std::filesystem::path> ChooseSaveFile(const TFileChoice&) override { return std::nullopt; }
    bool OpenWithDefaultProgram(const std::string&) override { return false; }
    void ProcessEvents() override {}
};

// gUi never holds nullptr: it starts at this object, and SetUi maps nullptr back to it.
TSilentUi gSilentUi;
TUserInterface* gUi = &gSilentUi;

} // namespace

TUserInterface& Ui() {
    return *gUi;
}

void SetUi(TUserInterface* ui) {
    gUi = ui ? ui : &gSilentUi;
}

// Scopes must end in the reverse order of their creation, because each destructor restores exactly
// the pointer it saw when it was built, whatever was installed since.
TScopedUi::TScopedUi(TUserInterface& ui) : FPrevious(gUi) {
    gUi = &ui;
}

TScopedUi::~TScopedUi() {
    gUi = FPrevious;
}

TMsgResult ShowMessageBox(const std::string& text, const std::string& caption, TMsgButtons buttons, TMsgIcon icon) {
    return ShowMessageBox(Ui(), text, caption, buttons, icon);
}

TMsgResult ShowMessageBox(TUserInterface& ui, const std::string& text, const std::string& caption, TMsgButtons buttons,
                          TMsgIcon icon) {
    TMessage m;
    m.Text = text;
    m.Caption = caption;
    m.Buttons = buttons;
    m.Icon = icon;
    return ui.MessageBox(m);
}

} // namespace vorax
