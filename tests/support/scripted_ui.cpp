/*
 * Records each call from the code under test as a TInteraction in FLog and answers questions from
 * per-kind queues that the test fills beforehand. Wait dialogs and upload progress are small
 * objects holding a reference to the TScriptedUi; they write into the same log and read its stop
 * limit. Take pops the next queued answer, or fails the test when none is queued, after which each
 * question falls back to a refusing answer.
 */
#include "support/scripted_ui.h"

#include "base/text.h"

#include <gtest/gtest.h>

namespace vorax::test {

namespace {

class TRecordingWait : public TWaitDialog {
public:
    explicit TRecordingWait(TScriptedUi& ui) : FUi(ui) {}
    void SetMessage(const std::string& text) override { FUi.Record({"wait-message", "", text, {}}); }
    void Repaint() override {}
    void ProgressBegin(long long) override {}
    void Progress(long long) override {}

private:
    TScriptedUi& FUi;
};

class TRecordingUpload : public TUploadProgress {
public:
    explicit TRecordingUpload(TScriptedUi& ui) : FUi(ui) {}
    void SetProgress(long long current, long long total) override {
        FUi.CountProgress();
        // FCalls counts per upload window while the UI's count spans all of them, so the stop
        // limit starts over with each new window.
        ++FCalls;
        FUi.Record({"upload-progress", "", std::to_string(current) + "/" + std::to_string(total), {}});
    }
    // With no limit (-1) the upload always continues; with StopUploadAfter(2), Continue() is true
    // after the first SetProgress and false from the second on.
    bool Continue() const override { return FUi.StopAfter() < 0 || FCalls < FUi.StopAfter(); }

private:
    TScriptedUi& FUi;
    int FCalls = 0;
};

template <typename T> std::optional<T> Take(std::deque<T>& queue, const char* what) {
    if (queue.empty()) {
        // ADD_FAILURE marks the test failed but lets it run on, so each caller supplies its own
        // fallback answer.
        ADD_FAILURE() << "unexpected question: " << what;
        return std::nullopt;
    }
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

} // namespace

TScriptedUi::TScriptedUi() = default;
TScriptedUi::~TScriptedUi() = default;

std::vector<std::string> TScriptedUi::Messages() const {
    std::vector<std::string> out;
    for (const auto& i : FLog)
        if (i.Kind == "message")
            out.push_back(Utf8(i.Caption) + "|" + Utf8(i.Text));
    return out;
}

std::vector<std::string> TScriptedUi::WaitTexts() const {
    std::vector<std::string> out;
    for (const auto& i : FLog)
        if (i.Kind == "wait" || i.Kind == "wait-message")
            out.push_back(Utf8(i.Text));
    return out;
}

TMsgResult TScriptedUi::MessageBox(const TMessage& message) {
    Record({"message", message.Caption, message.Text, message});
    // An OK-only box returns at once without using a queued answer; a missing answer counts as
    // Cancel.
    if (message.Buttons == TMsgButtons::Ok)
        return TMsgResult::Ok;
    auto answer = Take(FAnswers, ("message box: " + Utf8(message.Text)).c_str());
    return answer.value_or(TMsgResult::Cancel);
}

std::unique_ptr<TWaitDialog> TScriptedUi::ShowWait(const std::string& text, TOwner) {
    Record({"wait", "", text, {}});
    return std::make_unique<TRecordingWait>(*this);
}

std::unique_ptr<TUploadProgress> TScriptedUi::ShowUploadProgress() {
    Record({"upload-window", "", "", {}});
    return std::make_unique<TRecordingUpload>(*this);
}

TUploadChoice TScriptedUi::AskUploadChoice() {
    Record({"upload-choice", "", "", {}});
    // With no queued choice the answer is Exit.
    return Take(FChoices, "upload choice").value_or(TUploadChoice::Exit);
}

bool TScriptedUi::AskProxy(TProxyFields& fields) {
    Record({"proxy", "", fields.Server, {}});
    auto answer = Take(FProxies, "proxy dialog");
    // A queued nullopt means the user cancelled: fields stay unchanged and false is returned.
    if (!answer || !*answer)
        return false;
    fields = **answer;
    return true;
}

bool TScriptedUi::EditProjectInfo(TProjectInfoFields& fields) {
    Record({"project-info", "", fields.ProjectNumber, {}});
    auto answer = Take(FProjectInfos, "project information dialog");
    if (!answer || !*answer)
        return false;
    fields = **answer;
    return true;
}

void TScriptedUi::ShowTip(const std::string& text) {
    Record({"tip", "", text, {}});
}

std::optional<std::filesystem::path> TScriptedUi::NextFile(const char* kind, const TFileChoice& choice) {
    Record({kind, choice.Title, choice.Filter, {}});
    // Each offered choice is kept even when no answer is queued, so FileChoices shows everything
    // proposed.
    FFileChoices.push_back(choice);
    auto answer = Take(FFiles, kind);
    // A queued nullopt means the dialog was cancelled; an empty queue gives the same result after
    // failing the test.
    return answer ? *answer : std::nullopt;
}

std::optional<std::filesystem::path> TScriptedUi::ChooseOpenFile(const TFileChoice& choice) {
    return NextFile("open-file", choice);
}

std::optional<std::filesystem::path> TScriptedUi::ChooseSaveFile(const TFileChoice& choice) {
    return NextFile("save-file", choice);
}

// Nothing is opened; the call is only recorded and reported as done.
bool TScriptedUi::OpenWithDefaultProgram(const std::string& pathOrUrl) {
    Record({"open-default", "", pathOrUrl, {}});
    return true;
}

} // namespace vorax::test
