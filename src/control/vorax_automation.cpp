/*
 * Wraps a TVORAX widget as an object a host can drive. Each dispatch method converts its QString
 * arguments and runs the control's operation inside Guarded, which turns any escaped exception
 * into a status and a log line. The object is a QObject child of the control it creates, so it
 * lives as long as that widget does, and a process-wide counter tracks how many exist. An event
 * filter on the control turns window, mouse and paint events into the On* signals. Key presses go
 * through ForwardKey so the host can replace or drop the character, and KeyPreview adds an
 * application-wide filter that does the same for keys aimed at the control's children.
 */
#include "control/vorax_automation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include <atomic>

#include "control/vorax.h"
#include "server/diagnostic_log.h"
#include "ui/qt_text.h"

namespace vorax {

namespace {

// Each constructor raises it and each destructor lowers it; LiveControlCount reads it so the
// library can tell whether any control is still alive.
std::atomic<int> gLiveControls{0};

} // namespace

// With KeyPreview the keys meant for the control's children pass the host first.
class TKeyPreviewFilter : public QObject {
public:
    // Parented to the automation object, so it is deleted with it even if KeyPreview is never
    // switched off.
    explicit TKeyPreviewFilter(TVORAXAutomation& automation) : QObject(&automation), FAutomation(automation) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only key presses aimed at a widget inside the control get through; returning false for
        // everything else leaves normal delivery untouched.
        if (event->type() != QEvent::KeyPress || !widget || !FAutomation.Widget()->isAncestorOf(widget))
            return false;
        return FAutomation.ForwardKey(watched, event);
    }

private:
    TVORAXAutomation& FAutomation;
};

int LiveControlCount() {
    return gLiveControls.load();
}

TVORAXAutomation::TVORAXAutomation(QWidget* parent) : FControl(new TVORAX(parent)) {
    ++gLiveControls;
    setObjectName("VORAXAutomation");
    // Because this object is a child of the control, deleting the widget, whether through Release
    // or by the host, also destroys this object and runs its destructor.
    setParent(FControl);
    FControl->installEventFilter(this);
    connect(FControl, &TVORAX::ClickBtn, this, [this](const QString& name) { emit OnClickBtn(name); });
    // Raised once the host had the chance to connect, as the form's creation event is.
    QTimer::singleShot(0, this, [this] { emit OnCreate(); });
}

TVORAXAutomation::~TVORAXAutomation() {
    emit OnDestroy();
    --gLiveControls;
}

QWidget* TVORAXAutomation::Widget() {
    return FControl;
}

// Deleting the control deletes this object as its child, so neither pointer may be used after the
// call.
void TVORAXAutomation::Release() {
    delete FControl;
}

// Example: a std::runtime_error with text "bad path" thrown from LoadXMProject writes
// "LoadXMProject: bad path" to the log and returns kDispException; a throw of any other type
// returns kEFail.
template <typename Operation> int TVORAXAutomation::Guarded(const char* name, Operation operation) {
    try {
        operation();
        return kSOk;
    } catch (const std::exception& error) {
        WriteLog(std::string(name) + ": " + error.what());
        return kDispException;
    } catch (...) {
        WriteLog(std::string(name) + ": unknown error");
        return kEFail;
    }
}

int TVORAXAutomation::Init(const QString& XMGUID, const QString& RWGUID, const QString& XMASKNO,
                           const QString& XMCheckCode, const QString& BaseURL) {
    return Guarded("Init", [&] {
        FControl->Init(FromQString(XMGUID), FromQString(RWGUID), FromQString(XMASKNO), FromQString(XMCheckCode),
                       FromQString(BaseURL));
    });
}

int TVORAXAutomation::CloseQuery() {
    return kSOk;
}

int TVORAXAutomation::GetTemplateName(const QString& DirectoryPath) {
    return Guarded("GetTemplateName", [&] { FControl->GetTemplateName(FromQString(DirectoryPath)); });
}

int TVORAXAutomation::NewXMProject(const QString& Award, const QString& aYear, const QString& XMPath,
                                   const QString& XMASKNO, const QString& XMCheckNo) {
    return Guarded("NewXMProject", [&] {
        FControl->NewXMProject(FromQString(Award), FromQString(aYear), FromQString(XMPath), FromQString(XMASKNO),
                               FromQString(XMCheckNo));
    });
}

int TVORAXAutomation::LoadXMProject(const QString& XMPath) {
    return Guarded("LoadXMProject", [&] { FControl->LoadXMProject(FromQString(XMPath)); });
}

int TVORAXAutomation::IsEdit(const QString& IsTJEdit) {
    return Guarded("IsEdit", [&] { FControl->IsEdit(FromQString(IsTJEdit)); });
}

// Signals fire only for the control's own events, and every case except key presses returns false
// so the control still processes the event.
bool TVORAXAutomation::eventFilter(QObject* watched, QEvent* event) {
    if (watched != FControl)
        return false;
    switch (event->type()) {
    case QEvent::WindowActivate:
        emit OnActivate();
        break;
    case QEvent::WindowDeactivate:
        emit OnDeactivate();
        break;
    case QEvent::MouseButtonRelease:
        emit OnClick();
        break;
    case QEvent::MouseButtonDblClick:
        emit OnDblClick();
        break;
    case QEvent::Paint:
        emit OnPaint();
        break;
    case QEvent::KeyPress:
        return ForwardKey(watched, event);
    default:
        break;
    }
    return false;
}

bool TVORAXAutomation::ForwardKey(QObject* receiver, QEvent* event) {
    const auto* press = static_cast<QKeyEvent*>(event);
    // Presses without text, such as arrow keys, are never offered to the host. FForwarding keeps
    // the replacement sent below from being offered a second time.
    if (FForwarding || press->text().isEmpty())
        return false;
    const short original = static_cast<short>(press->text().at(0).unicode());
    short key = original;
    // The host may rewrite key through the reference. Example: turning 'a' (97) into 'A' (65)
    // sends a new press with text "A" and the same key code and modifiers, and consumes the
    // original. Setting 0 consumes the press and sends nothing. Leaving 97 returns false, so
    // delivery continues.
    emit OnKeyPress(key);
    if (key == original)
        return false;
    if (key != 0) {
        QKeyEvent replaced(QEvent::KeyPress, press->key(), press->modifiers(),
                           QString(QChar(static_cast<char16_t>(key))));
        FForwarding = true;
        QCoreApplication::sendEvent(receiver, &replaced);
        FForwarding = false;
    }
    return true;
}

void TVORAXAutomation::SetKeyPreview(bool value) {
    // Setting the current value again does nothing, so at most one filter is installed.
    if (value == (FKeyPreview != nullptr))
        return;
    if (value) {
        FKeyPreview = new TKeyPreviewFilter(*this);
        qApp->installEventFilter(FKeyPreview);
    } else {
        // Deleting the filter object also removes it from the application's filter list.
        delete FKeyPreview;
        FKeyPreview = nullptr;
    }
}

} // namespace vorax
