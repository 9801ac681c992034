#include "shell/frame_web_browse.h"

#include "shell/browser_view.h"
#include "shell/control_bridge.h"
#include "shell/editor_class_id.h"

#include <QFile>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

// Resources of a static library are registered explicitly; the macro must stay outside a namespace.
static void InitShellResources() {
    Q_INIT_RESOURCE(shell);
}

namespace vorax::shell {

namespace {

// Removes the body's border and reports whether the page declares the editor control; a page
// without a document or body is left as it is.
QString DocumentCompleteScript() {
    return QStringLiteral("(function(){try{document.body.style.borderStyle='none';"
                          "return document.body.innerHTML.toUpperCase().indexOf('%1')>=0;}"
                          "catch(e){return false;}})()")
        .arg(QString::fromLatin1(kEditorClassId).toUpper());
}

QString ResourceText(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The channel's client and the hosting script, before any of the page's own scripts runs; on pages of
// other origins the script does nothing (and they get no channel either).
QWebEngineScript ControlScript(const TPlatformOrigin& origin) {
    InitShellResources();
    QWebEngineScript script;
    script.setName(QStringLiteral("vorax-control"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(ResourceText(QStringLiteral(":/qtwebchannel/qwebchannel.js")) + QStringLiteral("\n;") +
                         ResourceText(QStringLiteral(":/vorax/shell/control_page.js")) +
                         QStringLiteral("('%1');\n").arg(origin.Text()));
    return script;
}

} // namespace

TFrameWebBrowse::TFrameWebBrowse(const TPlatformOrigin& origin, QWidget* parent)
    : QWidget(parent), FOrigin(origin), FView(new TBrowserView(origin, this)), FChannel(new QWebChannel(this)),
      FBridge(new TControlBridge(*FView, origin, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FView);
    FView->NewWindow = [this](const QUrl& opener) -> QWebEngineView* {
        TFrameWebBrowse* frame = NewWindowHandler ? NewWindowHandler() : nullptr;
        if (!frame)
            return nullptr;
        frame->SetOpener(opener);
        return frame->View();
    };
    connect(FView, &QWebEngineView::titleChanged, this, &TFrameWebBrowse::TitleChanged);
    connect(FView, &QWebEngineView::loadFinished, this, &TFrameWebBrowse::OnLoadFinished);
    connect(FView->page(), &QWebEnginePage::windowCloseRequested, this, &TFrameWebBrowse::CloseRequested);
    FChannel->registerObject(QStringLiteral("voraxHost"), FBridge);
    FView->PlatformPage()->SetChannel(FChannel);
    FView->page()->scripts().insert(ControlScript(origin));
    // A new document starts without the old one's controls, which save their projects as they go.
    connect(FView, &QWebEngineView::loadStarted, FBridge, &TControlBridge::ReleaseAll);
}

TFrameWebBrowse::~TFrameWebBrowse() {
    FBridge->ReleaseAll();
}

void TFrameWebBrowse::Navigate(const QUrl& url) {
    FView->load(url);
}

QWebEngineView* TFrameWebBrowse::View() const {
    return FView;
}

QWidget* TFrameWebBrowse::PageWidget() const {
    return FView->focusProxy();
}

void TFrameWebBrowse::SetOpener(const QUrl& openerUrl) {
    FView->PlatformPage()->SetOpener(openerUrl);
}

void TFrameWebBrowse::RunAccelerator(int key) {
    switch (key) {
    case Qt::Key_C:
        return FView->triggerPageAction(QWebEnginePage::Copy);
    case Qt::Key_X:
        return FView->triggerPageAction(QWebEnginePage::Cut);
    case Qt::Key_V:
        return FView->triggerPageAction(QWebEnginePage::Paste);
    case Qt::Key_F5:
        return FView->triggerPageAction(QWebEnginePage::Reload);
    default:
        break;
    }
}

void TFrameWebBrowse::OnLoadFinished(bool ok) {
    if (!ok)
        return;
    const QUrl url = FView->url();
    FView->page()->runJavaScript(DocumentCompleteScript(), [this, url](const QVariant& found) {
        // A foreign page that copies the declaration gets no control, so its Enter stays Enter.
        FHostsEditor = found.toBool() && FOrigin.Contains(url);
        emit DocumentComplete(FHostsEditor);
    });
}

} // namespace vorax::shell
