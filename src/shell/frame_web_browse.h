#pragma once

#include "shell/platform_origin.h"

#include <QWidget>

#include <functional>

class QWebChannel;
class QWebEngineView;

namespace vorax::shell {

class TBrowserView;
class TControlBridge;
struct TTabFrame;

// One tab's browser: navigation, new windows handed to the window, titles, the finished document's
// clean-up and whether the page declares the editor control.
class TFrameWebBrowse : public QWidget {
    Q_OBJECT
public:
    // Opens a tab without an address and returns its frame, whose page then shows the new window.
    using TNewWindowHandler = std::function<TFrameWebBrowse*()>;

    TFrameWebBrowse(const TPlatformOrigin& origin, QWidget* parent);
    ~TFrameWebBrowse() override;

    void Navigate(const QUrl& url);
    QWebEngineView* View() const;
    // The widget the page's own input goes to (the control laid over the page is another).
    QWidget* PageWidget() const;
    bool HostsEditor() const { return FHostsEditor; }
    // The controls of the page's <object> elements.
    TControlBridge& Controls() const { return *FBridge; }
    // Runs the page's command for a browser accelerator (copy, cut, paste, reload).
    void RunAccelerator(int key);
    // A page opened by a platform page counts as coming from it until it has an address of its own.
    void SetOpener(const QUrl& openerUrl);

    TTabFrame* TabFrame = nullptr;
    TNewWindowHandler NewWindowHandler;

signals:
    void TitleChanged(const QString& title);
    void CloseRequested();
    void DocumentComplete(bool hostsEditor);

private:
    void OnLoadFinished(bool ok);

    const TPlatformOrigin& FOrigin;
    TBrowserView* FView;
    QWebChannel* FChannel;
    TControlBridge* FBridge;
    bool FHostsEditor = false;
};

} // namespace vorax::shell
