#pragma once

#include "shell/filter_rules.h"

#include <QObject>

#include <functional>

namespace vorax::shell {

class TFrameWebBrowse;

// The application-wide filter: every event passes the rules before it reaches its widget.
class TMessageFilter : public QObject {
    Q_OBJECT
public:
    TMessageFilter(QWidget* mainWindow, std::function<TFrameWebBrowse*()> activeFrame);

    const TFilterRules& Rules() const { return FRules; }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    TFilterEvent Describe(QObject* receiver, QEvent* event, TFrameWebBrowse* frame) const;
    static void SendCtrlEnter(QObject* receiver, int key);

    QWidget* FMainWindow;
    std::function<TFrameWebBrowse*()> FActiveFrame;
    TFilterRules FRules;
};

} // namespace vorax::shell
