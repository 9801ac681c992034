#include "control/editor/walk_ui.h"

#include <QCoreApplication>

#include <cstdio>

#include "base/text.h"

namespace vorax {

namespace {

class TSilentWait : public TWaitDialog {
public:
    void SetMessage(const std::string&) override {}
    void Repaint() override {}
    void ProgressBegin(long long) override {}
    void Progress(long long) override {}
};

class TSilentProgress : public TUploadProgress {
public:
    void SetProgress(long long, long long) override {}
    bool Continue() const override { return true; }
};

} // namespace

TMsgResult TWalkUi::MessageBox(const TMessage& message) {
    std::fprintf(stderr, "message: %s: %s\n", Utf8(message.Caption).c_str(), Utf8(message.Text).c_str());
    switch (message.Buttons) {
    case TMsgButtons::Ok:
    case TMsgButtons::OkCancel:
        return TMsgResult::Ok;
    default:
        return TMsgResult::Yes;
    }
}

std::unique_ptr<TWaitDialog> TWalkUi::ShowWait(const std::string&, TOwner) {
    return std::make_unique<TSilentWait>();
}

std::unique_ptr<TUploadProgress> TWalkUi::ShowUploadProgress() {
    return std::make_unique<TSilentProgress>();
}

void TWalkUi::ShowTip(const std::string& text) {
    std::fprintf(stderr, "notice:\n%s\n", Utf8(text).c_str());
}

void TWalkUi::ProcessEvents() {
    QCoreApplication::processEvents();
}

} // namespace vorax
