#pragma once

#include "base/user_interface.h"

#include <deque>
#include <string>
#include <variant>
#include <vector>

namespace vorax::test {

// One interaction the code under test had with its user.
struct TInteraction {
    std::string Kind;    // "message", "wait", "wait-message", "upload-progress", "upload-choice", "proxy",
                         // "project-info", "tip", "open-file", "save-file", "open-default"
    std::string Caption; // GBK
    std::string Text;    // GBK
    TMessage Message;    // for "message"
};

// Records every interaction and answers questions from queues the test fills. A question without
// a queued answer fails the test; a message box with only OK needs no answer.
class TScriptedUi : public TUserInterface {
public:
    TScriptedUi();
    ~TScriptedUi() override;

    void QueueAnswer(TMsgResult answer) { FAnswers.push_back(answer); }
    void QueueUploadChoice(TUploadChoice choice) { FChoices.push_back(choice); }
    void QueueProxy(std::optional<TProxyFields> fields) { FProxies.push_back(std::move(fields)); }
    void QueueProjectInfo(std::optional<TProjectInfoFields> fields) { FProjectInfos.push_back(std::move(fields)); }
    void QueueFile(std::optional<std::filesystem::path> file) { FFiles.push_back(std::move(file)); }
    // The upload progress stops (Continue() turns false) after this many SetProgress calls.
    void StopUploadAfter(int progressCalls) { FStopAfter = progressCalls; }

    const std::vector<TInteraction>& Interactions() const { return FLog; }
    // The message boxes only, as "caption|text" in UTF-8, handy for EXPECT_THAT.
    std::vector<std::string> Messages() const;
    // Wait-dialog texts in UTF-8, in order shown.
    std::vector<std::string> WaitTexts() const;
    int ProgressCalls() const { return FProgressCalls; }
    // The open and save choices offered, in order, with their proposed names.
    const std::vector<TFileChoice>& FileChoices() const { return FFileChoices; }
    void Clear() { FLog.clear(); }

    TMsgResult MessageBox(const TMessage& message) override;
    std::unique_ptr<TWaitDialog> ShowWait(const std::string& text, TOwner owner) override;
    std::unique_ptr<TUploadProgress> ShowUploadProgress() override;
    TUploadChoice AskUploadChoice() override;
    bool AskProxy(TProxyFields& fields) override;
    bool EditProjectInfo(TProjectInfoFields& fields) override;
    void ShowTip(const std::string& text) override;
    std::optional<std::filesystem::path> ChooseOpenFile(const TFileChoice& choice) override;
    std::optional<std::filesystem::path> ChooseSaveFile(const TFileChoice& choice) override;
    bool OpenWithDefaultProgram(const std::string& pathOrUrl) override;
    void ProcessEvents() override {}

    void Record(TInteraction interaction) { FLog.push_back(std::move(interaction)); }
    void CountProgress() { ++FProgressCalls; }
    int StopAfter() const { return FStopAfter; }

private:
    std::optional<std::filesystem::path> NextFile(const char* kind, const TFileChoice& choice);

    std::vector<TInteraction> FLog;
    std::vector<TFileChoice> FFileChoices;
    std::deque<TMsgResult> FAnswers;
    std::deque<TUploadChoice> FChoices;
    std::deque<std::optional<TProxyFields>> FProxies;
    std::deque<std::optional<TProjectInfoFields>> FProjectInfos;
    std::deque<std::optional<std::filesystem::path>> FFiles;
    int FStopAfter = -1;
    int FProgressCalls = 0;
};

// Installs a scripted port for the scope of a test.
class TScopedScriptedUi : public TScriptedUi {
public:
    TScopedScriptedUi() : FInstalled(*this) {}

private:
    TScopedUi FInstalled;
};

} // namespace vorax::test
