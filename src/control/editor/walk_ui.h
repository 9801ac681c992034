#pragma once

#include "base/user_interface.h"

namespace vorax {

// The port of an offscreen walk: every message and notice goes to stderr in UTF-8, questions are
// answered yes (restore kept edits, go on with an interrupted upload), nothing waits for a user.
class TWalkUi : public TUserInterface {
public:
    TMsgResult MessageBox(const TMessage& message) override;
    std::unique_ptr<TWaitDialog> ShowWait(const std::string& text, TOwner owner) override;
    std::unique_ptr<TUploadProgress> ShowUploadProgress() override;
    TUploadChoice AskUploadChoice() override { return TUploadChoice::Resume; }
    bool AskProxy(TProxyFields&) override { return false; }
    bool EditProjectInfo(TProjectInfoFields&) override { return false; }
    void ShowTip(const std::string& text) override;
    std::optional<std::filesystem::path> ChooseOpenFile(const TFileChoice&) override { return std::nullopt; }
    std::optional<std::filesystem::path> ChooseSaveFile(const TFileChoice&) override { return std::nullopt; }
    bool OpenWithDefaultProgram(const std::string&) override { return false; }
    void ProcessEvents() override;
};

} // namespace vorax
