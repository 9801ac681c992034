#pragma once

#include "base/user_interface.h"

namespace vorax {

// The port of an offscreen walk: it answers yes where the quiet default answers no (restore kept
// edits, go on with an interrupted upload) and lets the event loop run; everything else, messages
// included, goes to the quiet port given, which writes them to stderr.
class TWalkUi : public TUserInterface {
public:
    explicit TWalkUi(TUserInterface& quiet) : FQuiet(quiet) {}

    TMsgResult MessageBox(const TMessage& message) override;
    std::unique_ptr<TWaitDialog> ShowWait(const std::string& text, TOwner owner) override {
        return FQuiet.ShowWait(text, owner);
    }
    std::unique_ptr<TUploadProgress> ShowUploadProgress() override { return FQuiet.ShowUploadProgress(); }
    TUploadChoice AskUploadChoice() override { return TUploadChoice::Resume; }
    bool AskProxy(TProxyFields& fields) override { return FQuiet.AskProxy(fields); }
    bool EditProjectInfo(TProjectInfoFields& fields) override { return FQuiet.EditProjectInfo(fields); }
    void ShowTip(const std::string& text) override { FQuiet.ShowTip(text); }
    std::optional<std::filesystem::path> ChooseOpenFile(const TFileChoice& c) override {
        return FQuiet.ChooseOpenFile(c);
    }
    std::optional<std::filesystem::path> ChooseSaveFile(const TFileChoice& c) override {
        return FQuiet.ChooseSaveFile(c);
    }
    bool OpenWithDefaultProgram(const std::string&) override { return false; }
    void ProcessEvents() override;

private:
    TUserInterface& FQuiet;
};

} // namespace vorax
