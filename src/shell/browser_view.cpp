/*
 * Implements the tab's page and view. The page screens each navigation against the platform origin
 * and attaches the control channel only to platform documents. The view hands window-creation
 * requests to the NewWindow handler.
 */
#include "shell/browser_view.h"

namespace vorax::shell {

TPlatformPage::TPlatformPage(const TPlatformOrigin& origin, QObject* parent)
    : QWebEnginePage(parent), FOrigin(origin) {}

bool TPlatformPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    // A fresh page, still empty or on about:blank, is judged by the opener's address, so a popup
    // cannot escape the check by starting blank.
    const QUrl from =
        this->url().isEmpty() || this->url() == QUrl(QStringLiteral("about:blank")) ? FOpener : this->url();
    // Addresses the user typed skip the origin check.
    if (type != NavigationTypeTyped && FOrigin.RefusesNavigation(from, url)) {
        qWarning("VORAXClient: a platform page may not open %s", qPrintable(url.toDisplayString()));
        return false;
    }
    const bool accepted = QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    if (accepted && isMainFrame)
        setWebChannel(FOrigin.Contains(url) ? FChannel : nullptr);
    return accepted;
}

TBrowserView::TBrowserView(const TPlatformOrigin& origin, QWidget* parent)
    : QWebEngineView(parent), FPage(new TPlatformPage(origin, this)) {
    setPage(FPage);
    setContextMenuPolicy(Qt::NoContextMenu);
}

QWebEngineView* TBrowserView::createWindow(QWebEnginePage::WebWindowType) {
    // Without a handler, no window is created and the request is dropped. The handler receives the
    // current page's address as the opener.
    return NewWindow ? NewWindow(page()->url()) : nullptr;
}

} // namespace vorax::shell
