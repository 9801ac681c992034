#include "shell/browser_view.h"

namespace vorax::shell {

TPlatformPage::TPlatformPage(const TPlatformOrigin& origin, QObject* parent)
    : QWebEnginePage(parent), FOrigin(origin) {}

bool TPlatformPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    const QUrl from =
        this->url().isEmpty() || this->url() == QUrl(QStringLiteral("about:blank")) ? FOpener : this->url();
    if (type != NavigationTypeTyped && FOrigin.RefusesNavigation(from, url)) {
        qWarning("VORAXClient: a platform page may not open %s", qPrintable(url.toDisplayString()));
        return false;
    }
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

TBrowserView::TBrowserView(const TPlatformOrigin& origin, QWidget* parent)
    : QWebEngineView(parent), FPage(new TPlatformPage(origin, this)) {
    setPage(FPage);
    setContextMenuPolicy(Qt::NoContextMenu);
}

QWebEngineView* TBrowserView::createWindow(QWebEnginePage::WebWindowType) {
    return NewWindow ? NewWindow(page()->url()) : nullptr;
}

} // namespace vorax::shell
