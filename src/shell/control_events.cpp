/*
 * Relays a control's automation signals to the bridge as page events for one element id. Each
 * signal is connected by signature to the matching slot. OnKeyPress and OnClickBtn wait for the
 * page's answer; the others only notify.
 */
#include "shell/control_events.h"

#include "shell/control_bridge.h"

namespace vorax::shell {

TControlEvents::TControlEvents(TControlBridge& bridge, QString elementId, QObject* automation)
    : QObject(automation), FBridge(bridge), FElementId(std::move(elementId)) {
    // The "2" and "1" prefixes are the codes the SIGNAL and SLOT macros add. The direct connection
    // makes each slot run inside the control's emit, so an answer can reach the control before the
    // emit returns.
    for (const char* event : {"OnActivate()", "OnClick()", "OnCreate()", "OnDblClick()", "OnDestroy()",
                              "OnDeactivate()", "OnPaint()", "OnKeyPress(short&)", "OnClickBtn(QString)"}) {
        const QByteArray signature(event);
        connect(automation, QByteArray("2" + signature).constData(), this, QByteArray("1" + signature).constData(),
                Qt::DirectConnection);
    }
}

// Arguments are not forwarded, and nothing is raised unless the page subscribed to the event.
void TControlEvents::Raise(const char* event) {
    FBridge.Raise(FElementId, QString::fromLatin1(event), {}, false);
}

void TControlEvents::OnActivate() {
    Raise("OnActivate");
}
void TControlEvents::OnClick() {
    Raise("OnClick");
}
void TControlEvents::OnCreate() {
    Raise("OnCreate");
}
void TControlEvents::OnDblClick() {
    Raise("OnDblClick");
}
void TControlEvents::OnDestroy() {
    Raise("OnDestroy");
}
void TControlEvents::OnDeactivate() {
    Raise("OnDeactivate");
}

void TControlEvents::OnPaint() {
    // ControlPainted is emitted even when the page has not subscribed to OnPaint.
    emit FBridge.ControlPainted(FElementId);
    Raise("OnPaint");
}

// The page may hand back another character, as a number or a one-letter text.
void TControlEvents::OnKeyPress(short& Key) {
    std::optional<QVariant> answer = FBridge.Raise(FElementId, QStringLiteral("OnKeyPress"), {Key}, true);
    if (!answer || answer->isNull())
        return;
    bool number = false;
    // A numeric answer is used as a key code before a text one. For example, "5" gives Key 5, not
    // '5' (53), while "a" gives 97.
    const int value = answer->toInt(&number);
    if (number)
        Key = static_cast<short>(value);
    else if (answer->toString().size() == 1)
        Key = static_cast<short>(answer->toString().at(0).unicode());
}

int TControlEvents::OnClickBtn(const QString& BtnName) {
    std::optional<QVariant> answer = FBridge.Raise(FElementId, QStringLiteral("OnClickBtn"), {BtnName}, true);
    // Returns 0 when there is no subscriber, no answer in time, or the bridge is gone; toInt also
    // maps a non-numeric answer to 0.
    return answer ? answer->toInt() : 0;
}

} // namespace vorax::shell
