/*
 * Filters input events for the whole application and lets a rule set decide each one. eventFilter
 * sends only key, mouse-button and context-menu events to the rules. Describe turns each of these
 * into a TFilterEvent of plain facts: the key or button, the modifiers, and whether the receiver
 * lies in the active frame's view, is its page widget or is the main window. FRules.Decide then
 * picks a verdict, which passes the event on, swallows it, replays it as Ctrl+Enter or hands the
 * key to the frame's accelerator. The active frame is fetched again through the callback for every
 * event.
 */
#include "shell/message_filter.h"

#include "shell/frame_web_browse.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWebEngineView>
#include <QWidget>

namespace vorax::shell {

namespace {

// True when the receiver is the ancestor widget itself or lies anywhere below it; a non-widget
// receiver or a null ancestor gives false.
bool IsInside(QObject* receiver, const QWidget* ancestor) {
    if (!ancestor || !receiver || !receiver->isWidgetType())
        return false;
    const auto* widget = static_cast<QWidget*>(receiver);
    return widget == ancestor || ancestor->isAncestorOf(widget);
}

} // namespace

// Parented to the main window, so Qt deletes the filter together with it.
TMessageFilter::TMessageFilter(QWidget* mainWindow, std::function<TFrameWebBrowse*()> activeFrame)
    : QObject(mainWindow), FMainWindow(mainWindow), FActiveFrame(std::move(activeFrame)) {}

TFilterEvent TMessageFilter::Describe(QObject* receiver, QEvent* event, TFrameWebBrowse* frame) const {
    TFilterEvent facts;
    facts.Type = event->type();
    // Only key and mouse-button events fill Key, Modifiers or Button; every other type leaves them
    // as TFilterEvent initialises them.
    if (facts.Type == QEvent::KeyPress || facts.Type == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        facts.Key = key->key();
        facts.Modifiers = key->modifiers();
    } else if (facts.Type == QEvent::MouseButtonPress || facts.Type == QEvent::MouseButtonRelease ||
               facts.Type == QEvent::MouseButtonDblClick) {
        facts.Button = static_cast<QMouseEvent*>(event)->button();
    }
    // Without an active frame, the three frame facts keep TFilterEvent's own values.
    if (frame) {
        facts.InActiveBrowser = IsInside(receiver, frame->View());
        facts.InPage = receiver == frame->PageWidget();
        facts.HostsEditor = frame->HostsEditor();
    }
    facts.OnMainWindow = receiver == FMainWindow;
    return facts;
}

bool TMessageFilter::eventFilter(QObject* receiver, QEvent* event) {
    // Early exit: any other event type returns false untouched, so neither the rules nor the
    // active-frame callback run for it.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
        break;
    default:
        return false;
    }
    TFrameWebBrowse* frame = FActiveFrame();
    switch (FRules.Decide(Describe(receiver, event, frame))) {
    case TFilterVerdict::Pass:
        return false;
    case TFilterVerdict::Discard:
        return true;
    // The incoming key event is swallowed, and the four-step sequence goes straight to the same
    // receiver instead.
    case TFilterVerdict::CtrlEnter:
        SendCtrlEnter(receiver, static_cast<QKeyEvent*>(event)->key());
        return true;
    case TFilterVerdict::Accelerator:
        frame->RunAccelerator(static_cast<QKeyEvent*>(event)->key());
        return true;
    }
    return false;
}

// Ctrl down, Enter down, Enter up, Ctrl up, delivered at once; the release of Enter with Ctrl ends
// the translation, so the Enter sent here is not translated again.
void TMessageFilter::SendCtrlEnter(QObject* receiver, int key) {
    QKeyEvent ctrlDown(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    // The key code is passed through unchanged, so the Enter sent carries the same key as the
    // press that was caught.
    QKeyEvent enterDown(QEvent::KeyPress, key, Qt::ControlModifier, QStringLiteral("\r"));
    QKeyEvent enterUp(QEvent::KeyRelease, key, Qt::ControlModifier, QStringLiteral("\r"));
    QKeyEvent ctrlUp(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    // sendEvent delivers each step synchronously, so all four have reached the receiver before
    // eventFilter returns true.
    for (QKeyEvent* step : {&ctrlDown, &enterDown, &enterUp, &ctrlUp})
        QCoreApplication::sendEvent(receiver, step);
}

} // namespace vorax::shell
