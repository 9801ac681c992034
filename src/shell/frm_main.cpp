/*
 * Builds the borderless main window by hand: a title strip with icon, caption and four window
 * buttons, the tab row under it and a stacked page area below. resizeEvent places all of these by
 * absolute geometry. The title strip and the page area must exist before OpenTab makes the first
 * tab. The application-wide message filter is installed after that and gets the current frame
 * through a lambda on each call. Maximising fills the primary screen's available area, and btnBack
 * and btnMax swap visibility to show which state the window is in.
 */
#include "shell/frm_main.h"

#include "shell/frame_web_browse.h"
#include "shell/message_filter.h"
#include "shell/shell_pixmaps.h"

#include "base/text.h"
#include "base/user_interface.h"
#include "ui/window_drag.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>

namespace vorax::shell {

namespace {

constexpr int kTitleHeight = 32;
constexpr int kTabRowHeight = 24;
constexpr int kButtonWidth = 34;
constexpr int kEdge = 4;

// Tabs of one width whatever their caption, with a one-pixel gap drawn by the style sheet.
class TTabRow : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    // Every tab is kTabWidth + 1 = 151 pixels wide, with the extra pixel for the gap; only the
    // height comes from the base class. PlaceCloseButton's arithmetic depends on this fixed width.
    QSize tabSizeHint(int index) const override {
        return QSize(TFrmMain::kTabWidth + 1, QTabBar::tabSizeHint(index).height());
    }
};

} // namespace

QString TFrmMain::ProductName() {
    return QStringLiteral("VORAX 科技奖励申报");
}

TFrmMain::TFrmMain(const QUrl& startUrl, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), FStartUrl(startUrl), FOrigin(startUrl) {
    setObjectName(QStringLiteral("TFrmMain"));
    setWindowTitle(ProductName());
    BuildTitleStrip();
    FPageArea = new QStackedWidget(this);
    FPageArea->setObjectName(QStringLiteral("pageArea"));
    FCloseTabButton = new QToolButton(this);
    FCloseTabButton->setObjectName(QStringLiteral("closeTabButton"));
    FCloseTabButton->setToolTip(QStringLiteral("关闭选项卡"));
    FCloseTabButton->setIcon(CloseTabIcon());
    FCloseTabButton->setFixedSize(10, 10);
    FCloseTabButton->setIconSize(QSize(10, 10));
    FCloseTabButton->setFocusPolicy(Qt::NoFocus);
    FCloseTabButton->setAutoRaise(true);
    connect(FCloseTabButton, &QToolButton::clicked, this, &TFrmMain::CloseCurrentTab);
    // OpenTab uses FPageArea and the tab row, so it must come after both are created.
    OpenTab(FStartUrl);
    // The lambda asks for the current frame on every call, so the filter follows tab switches
    // without being told.
    FFilter = new TMessageFilter(this, [this] { return CurrentFrame(); });
    qApp->installEventFilter(FFilter);
    FillWorkArea();
}

TFrmMain::~TFrmMain() {
    // Removing the filter first keeps the application from passing events to it while the window's
    // children are torn down.
    qApp->removeEventFilter(FFilter);
}

void TFrmMain::BuildTitleStrip() {
    img3 = new QLabel(this);
    img3->setObjectName(QStringLiteral("img3"));
    img3->setPixmap(ProductPixmap(24));
    lbl1 = new QLabel(ProductName(), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    RzTabControl1 = new TTabRow(this);
    RzTabControl1->setObjectName(QStringLiteral("RzTabControl1"));
    RzTabControl1->setExpanding(false);
    RzTabControl1->setElideMode(Qt::ElideNone);
    RzTabControl1->setUsesScrollButtons(true);
    RzTabControl1->setFocusPolicy(Qt::NoFocus);
    connect(RzTabControl1, &QTabBar::currentChanged, this, &TFrmMain::SelectTab);
    // The icon, the caption and the tab row serve as the frameless window's drag handles.
    for (QWidget* handle :
         {static_cast<QWidget*>(img3), static_cast<QWidget*>(lbl1), static_cast<QWidget*>(RzTabControl1)})
        TWindowDrag::Install(handle);
    // The window also watches the icon and the tab row for double-clicks and the tab row's
    // repaints; see eventFilter.
    img3->installEventFilter(this);
    RzTabControl1->installEventFilter(this);
    btnMin = AddWindowButton("btnMin", QStringLiteral("最小化"));
    btnBack = AddWindowButton("btnBack", QStringLiteral("还原"));
    btnMax = AddWindowButton("btnMax", QStringLiteral("最大化"));
    btnClose = AddWindowButton("btnClose", QStringLiteral("关闭"));
    btnMin->setIcon(style()->standardIcon(QStyle::SP_TitleBarMinButton));
    btnBack->setIcon(style()->standardIcon(QStyle::SP_TitleBarNormalButton));
    btnMax->setIcon(style()->standardIcon(QStyle::SP_TitleBarMaxButton));
    btnClose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    // The constructor fills the work area, so the window starts in its maximised state with
    // btnBack showing and btnMax hidden; both share one position.
    btnMax->hide();
    connect(btnMin, &QToolButton::clicked, this, &QWidget::showMinimized);
    connect(btnBack, &QToolButton::clicked, this, &TFrmMain::ToggleMaximised);
    connect(btnMax, &QToolButton::clicked, this, &TFrmMain::ToggleMaximised);
    connect(btnClose, &QToolButton::clicked, this, &QWidget::close);
}

QToolButton* TFrmMain::AddWindowButton(const char* name, const QString& tip) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    // 34 by 26 pixels (title height 32 minus 6), and placed at y 3, so each button leaves 3 pixels
    // above and below within the strip.
    button->setFixedSize(kButtonWidth, kTitleHeight - 6);
    return button;
}

void TFrmMain::FillWorkArea() {
    if (QScreen* screen = QApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
}

// A visible btnMax means the window is at its restored size, so this call fills the work area;
// otherwise it returns to 1024 by 720 every time, not to the earlier size.
void TFrmMain::ToggleMaximised() {
    if (btnMax->isVisible()) {
        btnBack->show();
        btnMax->hide();
        FillWorkArea();
    } else {
        btnMax->show();
        btnBack->hide();
        showNormal();
        resize(1024, 720);
    }
}

void TFrmMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int top = 3;
    // Buttons go right to left: at width 1280, close is at 1242, restore and maximise share 1208,
    // and minimise is at 1174. The icon sits at x 8 (right edge 31), so the caption runs from 39
    // with width 1174 − 31 − 16 = 1127, leaving 8 pixels before minimise.
    btnClose->move(width() - kEdge - kButtonWidth, top);
    btnBack->move(btnClose->x() - kButtonWidth, top);
    btnMax->move(btnBack->pos());
    btnMin->move(btnBack->x() - kButtonWidth, top);
    img3->setGeometry(kEdge + 4, (kTitleHeight - 24) / 2, 24, 24);
    lbl1->setGeometry(img3->geometry().right() + 8, 0, btnMin->x() - img3->geometry().right() - 16, kTitleHeight);
    // The tab row sits under the strip, inset kEdge on both sides, and the page area takes the
    // rest: height minus 56.
    RzTabControl1->setGeometry(kEdge, kTitleHeight, width() - 2 * kEdge, kTabRowHeight);
    FPageArea->setGeometry(0, kTitleHeight + kTabRowHeight, width(), height() - kTitleHeight - kTabRowHeight);
    PlaceCloseButton();
}

void TFrmMain::closeEvent(QCloseEvent* event) {
    TMsgResult answer =
        ShowMessageBox(Gbk("关闭前请确认是否保存，是否关闭？"), Gbk("关闭"), TMsgButtons::OkCancel, TMsgIcon::Question);
    // Any answer but Ok keeps the window open. Quitting on the last closed window is turned off in
    // main, so the application is ended here explicitly.
    if (answer != TMsgResult::Ok)
        return event->ignore();
    event->accept();
    QApplication::quit();
}

bool TFrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && watched == img3) {
        ToggleMaximised();
        return true;
    }
    // A double-click anywhere on the tab row closes the current tab, not necessarily the one under
    // the pointer, and the event is consumed.
    if (event->type() == QEvent::MouseButtonDblClick && watched == RzTabControl1) {
        CloseCurrentTab();
        return true;
    }
    // The tab row scrolls without telling anyone; it repaints when it does.
    if (event->type() == QEvent::Paint && watched == RzTabControl1)
        PlaceCloseButton();
    return false;
}

} // namespace vorax::shell
