#pragma once

#include "base/user_interface.h"

#include <optional>
#include <string>

namespace vorax::cli {

// The user-interaction port of the upload commands on a terminal: notices and progress on stderr in
// the tool's own words, pointing at its flags; the one question (cancel the earlier upload?) is
// answered from the command line, anything else cannot be answered.
class TTerminalUi : public TUserInterface {
public:
    TTerminalUi(std::string command, std::optional<TUploadChoice> choice)
        : FCommand(std::move(command)), FChoice(choice) {}

    TMsgResult MessageBox(const TMessage& message) override;
    std::unique_ptr<TWaitDialog> ShowWait(const std::string& text, TOwner) override;
    std::unique_ptr<TUploadProgress> ShowUploadProgress() override;
    TUploadChoice AskUploadChoice() override;
    bool AskProxy(TProxyFields&) override { return false; }
    bool EditProjectInfo(TProjectInfoFields&) override { return false; }
    void ShowTip(const std::string& text) override { Notice(text); }
    std::optional<std::filesystem::path> ChooseOpenFile(const TFileChoice&) override { return std::nullopt; }
    std::optional<std::filesystem::path> ChooseSaveFile(const TFileChoice&) override { return std::nullopt; }
    bool OpenWithDefaultProgram(const std::string&) override { return false; }
    void ProcessEvents() override {}

    // The notice for a message of the upload (GBK), in the tool's words when it is a known one.
    static std::string Translate(const std::string& gbk);

private:
    void Notice(const std::string& gbk) const;

    std::string FCommand;
    std::optional<TUploadChoice> FChoice;
};

} // namespace vorax::cli
