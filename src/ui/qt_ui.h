#pragma once

#include "base/user_interface.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <deque>
#include <functional>

class QDialog;

namespace vorax {

// The user-interaction port on Qt Widgets. Texts arrive as GBK and are converted here.
class TQtUi : public TUserInterface {
public:
    // Receives a fully built modal window instead of the event loop and returns what exec() would.
    using TModalAnswer = std::function<int(QDialog&)>;

    // The window that dialogs of this owner belong to; unset, they have no owner.
    void SetOwnerWidget(TOwner owner, QWidget* widget);
    // Answers the next modal window without showing it (tests never block on a modal loop).
    void QueueModalAnswer(TModalAnswer answer) { FAnswers.push_back(std::move(answer)); }
    // Answers the next message box by pressing the button of `answer`.
    void QueueMessageAnswer(TMsgResult answer);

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
    void ProcessEvents() override;

private:
    QWidget* Owner(TOwner owner) const;
    int RunModal(QDialog& dialog);
    std::optional<std::filesystem::path> ChooseFile(const TFileChoice& choice, bool save);

    std::array<QPointer<QWidget>, 3> FOwners;
    std::deque<TModalAnswer> FAnswers;
};

} // namespace vorax
