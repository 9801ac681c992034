#pragma once

#include "shell/platform_origin.h"
#include "shell/tab_frames.h"

#include <QUrl>
#include <QWidget>

class QLabel;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace vorax::shell {

class TFrameWebBrowse;
class TMessageFilter;

// The borderless main window: title strip, tab row and one browser per tab.
class TFrmMain : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTabWidth = 150;
    // The window's title and the title strip's text.
    static QString ProductName();

    explicit TFrmMain(const QUrl& startUrl, QWidget* parent = nullptr);
    ~TFrmMain() override;

    // Opens a tab; with an address it goes there, without one its page waits for a new window's content.
    TFrameWebBrowse* OpenTab(const QUrl& url = QUrl());
    // Closes the active tab; the last tab closed is replaced by one on the start address.
    void CloseCurrentTab();

    TFrameWebBrowse* CurrentFrame() const;
    const TTabFrames& TabFrames() const { return FTabFrames; }
    QTabBar* TabRow() const { return RzTabControl1; }
    const TPlatformOrigin& Origin() const { return FOrigin; }
    const TMessageFilter& Filter() const { return *FFilter; }

signals:
    // A tab's page finished loading; `hostsEditor` tells whether it declares the editor control.
    void DocumentComplete(TFrameWebBrowse* frame, bool hostsEditor);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildTitleStrip();
    QToolButton* AddWindowButton(const char* name, const QString& tip);
    void ToggleMaximised();
    void FillWorkArea();
    void SelectTab(int index);
    void PlaceCloseButton();
    void ShowTitle(TTabFrame* record, const QString& title);
    void CloseTabOf(const TFrameWebBrowse* frame);

    QUrl FStartUrl;
    TPlatformOrigin FOrigin;
    int FSheetCounter = 0;
    TTabFrames FTabFrames;
    TTabFrame* FCurrent = nullptr;
    TMessageFilter* FFilter = nullptr;
    QLabel* img3 = nullptr;
    QLabel* lbl1 = nullptr;
    QTabBar* RzTabControl1 = nullptr;
    QStackedWidget* FPageArea = nullptr;
    QToolButton* FCloseTabButton = nullptr;
    QToolButton* btnMin = nullptr;
    QToolButton* btnBack = nullptr;
    QToolButton* btnMax = nullptr;
    QToolButton* btnClose = nullptr;
    bool FDragging = false;
    QPoint FGrabOffset;
};

} // namespace vorax::shell
