/*
 * Implements the Qt side of the user-interaction port: owner lookup, message boxes, wait and
 * upload-progress windows, and the modal forms for upload choice, proxy, project info and tips.
 * Every modal form goes through RunModal, which runs exec() or, when answers have been queued,
 * hands the fully built dialog to the oldest queued answer instead. Non-modal windows come back
 * inside small wrappers that hold the form through a QPointer and delete it when the wrapper is
 * destroyed.
 */
#include "ui/qt_ui.h"

#include "ui/form_project_edit.h"
#include "ui/form_proxy_set.h"
#include "ui/form_select_up.h"
#include "ui/form_wait.h"
#include "ui/form_wait_up.h"
#include "ui/frm_tip.h"
#include "ui/qt_message_box.h"
#include "ui/qt_text.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPushButton>

namespace vorax {

namespace {

// The windows below close when their wrapper dies; the owner may have taken them first.
class TQtWaitDialog : public TWaitDialog {
public:
    explicit TQtWaitDialog(TForm_Wait* form) : FForm(form) {}
    // If the form was already destroyed, the QPointer reads null and the delete does nothing.
    ~TQtWaitDialog() override { delete FForm.data(); }
    // Each message is painted at once: the caller is busy on this thread and the loop is not running.
    void SetMessage(const std::string& text) override {
        if (FForm) {
            FForm->SetMessage(ToQString(text));
            // repaint() paints right away, whereas update() would wait for an event loop that is
            // not running.
            FForm->repaint();
        }
    }
    void Repaint() override {
        if (FForm)
            FForm->RepaintNow();
    }
    void ProgressBegin(long long total) override {
        if (FForm)
            FForm->ProgressBegin(total);
    }
    void Progress(long long current) override {
        if (FForm)
            FForm->Progress(current);
    }

private:
    QPointer<TForm_Wait> FForm;
};

class TQtUploadProgress : public TUploadProgress {
public:
    explicit TQtUploadProgress(TForm_WaitUp* form) : FForm(form) {}
    ~TQtUploadProgress() override { delete FForm.data(); }
    void SetProgress(long long current, long long total) override {
        if (FForm)
            FForm->SetProgress(current, total);
    }
    // A window that went away with its owner stops the upload too.
    bool Continue() const override { return FForm && FForm->Continue(); }

private:
    QPointer<TForm_WaitUp> FForm;
};

} // namespace

void TQtUi::SetOwnerWidget(TOwner owner, QWidget* widget) {
    // FOwners holds QPointers, so a widget destroyed later reads back as null and its dialogs get
    // no owner.
    FOwners[static_cast<std::size_t>(owner)] = widget;
}

QWidget* TQtUi::Owner(TOwner owner) const {
    QWidget* widget = FOwners[static_cast<std::size_t>(owner)];
    // Control dialogs fall back to the application's window when no control owner was set.
    if (!widget && owner == TOwner::Control)
        widget = FOwners[static_cast<std::size_t>(TOwner::Application)];
    return widget;
}

void TQtUi::QueueMessageAnswer(TMsgResult answer) {
    QueueModalAnswer([answer](QDialog& dialog) {
        // Assumes the next modal is a message box, so answers must be queued in the order the
        // dialogs open.
        auto& box = static_cast<TMessageDialog&>(dialog);
        QAbstractButton* button = box.Button(ButtonOf(answer));
        if (!button) {
            qWarning("queued message answer %d is not a button of this box", static_cast<int>(answer));
            // The Cancel code makes ResultOf report Cancel, the same as a box closed without a
            // button.
            return static_cast<int>(QMessageBox::Cancel);
        }
        // The click runs the button's done(code) handler, so result() then holds that button's
        // StandardButton code.
        button->click();
        return box.result();
    });
}

int TQtUi::RunModal(QDialog& dialog) {
    if (FAnswers.empty())
        return dialog.exec();
    // First in, first out: each queued answer is used up by exactly one modal window.
    TModalAnswer answer = std::move(FAnswers.front());
    FAnswers.pop_front();
    return answer(dialog);
}

TMsgResult TQtUi::MessageBox(const TMessage& message) {
    auto box = BuildMessageBox(message, Owner(message.Owner));
    return ResultOf(RunModal(*box));
}

std::unique_ptr<TWaitDialog> TQtUi::ShowWait(const std::string& text, TOwner owner) {
    auto* form = new TForm_Wait(Owner(owner));
    form->SetMessage(ToQString(text));
    form->show();
    // Paints the message at once, before the caller starts its blocking work.
    form->RepaintNow();
    // The wrapper takes over the form; destroying the wrapper closes and deletes the window.
    return std::make_unique<TQtWaitDialog>(form);
}

std::unique_ptr<TUploadProgress> TQtUi::ShowUploadProgress() {
    auto* form = new TForm_WaitUp(Owner(TOwner::Application));
    form->CenterOnScreen();
    form->show();
    // Lets the new window appear and paint while keeping clicks and keys out until the caller's
    // own loop runs.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return std::make_unique<TQtUploadProgress>(form);
}

TUploadChoice TQtUi::AskUploadChoice() {
    TForm_SelectUp form(Owner(TOwner::Application));
    form.CenterOnScreen();
    switch (RunModal(form)) {
    case TForm_SelectUp::kResume:
        return TUploadChoice::Resume;
    case TForm_SelectUp::kCancel:
        return TUploadChoice::Cancel;
    default:
        // Any other code, including a rejected window, counts as Exit.
        return TUploadChoice::Exit;
    }
}

bool TQtUi::AskProxy(TProxyFields& fields) {
    TForm_ProxySet form(Owner(TOwner::Application));
    form.Fill(fields);
    form.CenterOnScreen();
    // On anything other than Accepted, the caller's fields stay untouched.
    if (RunModal(form) != QDialog::Accepted)
        return false;
    fields = form.Fields();
    return true;
}

bool TQtUi::EditProjectInfo(TProjectInfoFields& fields) {
    TForm_ProjectEdit form(fields, Owner(TOwner::Control));
    form.CenterOnScreen();
    RunModal(form);
    // The exec() result is ignored here; only the form's Accepted() value "Y" counts as
    // confirmation.
    if (form.Accepted() != "Y")
        return false;
    fields = form.Fields();
    return true;
}

void TQtUi::ShowTip(const std::string& text) {
    TFrmTip form(ToQString(text), Owner(TOwner::Control));
    RunModal(form);
}

void TQtUi::ProcessEvents() {
    QCoreApplication::processEvents();
}

} // namespace vorax
