#pragma once

#include "shell/platform_origin.h"

#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>

class QWebChannel;

namespace vorax::shell {

// The page of a tab: refuses local addresses from platform pages.
class TPlatformPage : public QWebEnginePage {
    Q_OBJECT
public:
    TPlatformPage(const TPlatformOrigin& origin, QObject* parent);

    void SetOpener(const QUrl& openerUrl) { FOpener = openerUrl; }
    // The channel to the controls, given only to documents of the platform's origin.
    void SetChannel(QWebChannel* channel) { FChannel = channel; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    const TPlatformOrigin& FOrigin;
    QUrl FOpener;
    QWebChannel* FChannel = nullptr;
};

// The tab's view: new windows open in new tabs through the handler.
class TBrowserView : public QWebEngineView {
    Q_OBJECT
public:
    TBrowserView(const TPlatformOrigin& origin, QWidget* parent);

    TPlatformPage* PlatformPage() const { return FPage; }
    std::function<QWebEngineView*(const QUrl& opener)> NewWindow;

protected:
    QWebEngineView* createWindow(QWebEnginePage::WebWindowType type) override;

private:
    TPlatformPage* FPage;
};

} // namespace vorax::shell
