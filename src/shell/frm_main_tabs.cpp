/*
 * Keeps the tab row, the stacked page area and the TTabFrames records in step, using one index for
 * a tab in the row and in the records. Each record holds its tab's sheet widget and browser frame.
 * OpenTab adds to all three and connects the frame's title, close and document signals back to the
 * window. CloseCurrentTab removes from all three under a signal blocker and then selects again
 * explicitly.
 */
#include "shell/frame_web_browse.h"
#include "shell/frm_main.h"
#include "shell/tab_caption.h"

#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorax::shell {

TFrameWebBrowse* TFrmMain::CurrentFrame() const {
    return FCurrent ? FCurrent->Frame : nullptr;
}

TFrameWebBrowse* TFrmMain::OpenTab(const QUrl& url) {
    TTabFrame* record = FTabFrames.Add();
    // The counter only grows, so sheet names stay unique after closing: open three tabs, close
    // sheet2, and the next one is sheet4.
    ++FSheetCounter;
    record->SheetName = QStringLiteral("sheet%1").arg(FSheetCounter);
    record->Sheet = new QWidget(FPageArea);
    record->Sheet->setObjectName(record->SheetName);
    record->Sheet->setWindowTitle(QStringLiteral("新页面"));
    FPageArea->addWidget(record->Sheet);
    auto* frame = new TFrameWebBrowse(FOrigin, record->Sheet);
    auto* layout = new QVBoxLayout(record->Sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    record->Frame = frame;
    frame->TabFrame = record;
    // A new window asked for by this frame's page opens as a tab without an address, and its
    // frame's view receives the new window's content.
    frame->NewWindowHandler = [this] { return OpenTab(); };
    connect(frame, &TFrameWebBrowse::TitleChanged, this,
            [this, record](const QString& title) { ShowTitle(record, title); });
    connect(frame, &TFrameWebBrowse::CloseRequested, this, [this, frame] { CloseTabOf(frame); });
    connect(frame, &TFrameWebBrowse::DocumentComplete, this,
            [this, frame](bool hostsEditor) { emit DocumentComplete(frame, hostsEditor); });
    const int index = RzTabControl1->addTab(QStringLiteral("新页面"));
    RzTabControl1->setCurrentIndex(index);
    // SelectTab is also called directly, because setCurrentIndex emits nothing when the index is
    // already current.
    SelectTab(index);
    // Without a valid address the page stays empty and waits for a new window's content.
    if (url.isValid())
        frame->Navigate(url);
    return frame;
}

void TFrmMain::SelectTab(int index) {
    FCurrent = FTabFrames.Item(index);
    if (FCurrent)
        FPageArea->setCurrentWidget(FCurrent->Sheet);
    PlaceCloseButton();
}

void TFrmMain::CloseCurrentTab() {
    if (TTabFrame* record = FTabFrames.FindBySheet(FPageArea->currentWidget())) {
        const int index = FTabFrames.IndexOf(record);
        {
            // Blocking signals stops SelectTab from running halfway through the removal. When the
            // last of several tabs closes, the left neighbour is selected first: with 3 tabs,
            // closing index 2 leaves index 1 current.
            const QSignalBlocker blocker(RzTabControl1);
            if (index == RzTabControl1->count() - 1 && index > 0)
                RzTabControl1->setCurrentIndex(index - 1);
            RzTabControl1->removeTab(index);
        }
        FPageArea->removeWidget(record->Sheet);
        // The page may be inside its own signal (a script closing its window): free it afterwards.
        record->Sheet->deleteLater();
        FTabFrames.Remove(record);
        // Cleared so no pointer to the removed record is left; SelectTab then takes the new
        // current record from the tab row.
        FCurrent = nullptr;
        SelectTab(RzTabControl1->currentIndex());
    }
    // Closing the only tab leaves the row empty, so a tab on the start address replaces it and the
    // window always keeps one.
    if (RzTabControl1->count() == 0)
        OpenTab(FStartUrl);
}

void TFrmMain::CloseTabOf(const TFrameWebBrowse* frame) {
    const int index = FTabFrames.IndexOf(frame->TabFrame);
    if (index < 0)
        return;
    // This selection is not blocked, so SelectTab makes the frame's sheet the page area's current
    // widget, which is how CloseCurrentTab finds it.
    RzTabControl1->setCurrentIndex(index);
    CloseCurrentTab();
}

void TFrmMain::ShowTitle(TTabFrame* record, const QString& title) {
    const int index = FTabFrames.IndexOf(record);
    if (index < 0)
        return;
    const QString caption = TabCaption(title);
    RzTabControl1->setTabToolTip(index, title);
    RzTabControl1->setTabText(index, caption);
    record->Sheet->setWindowTitle(caption);
}

// The button sits over the active tab's right end: 150 (k + 1) + k - 10 from the row's left edge,
// k counting the visible tabs before it; hidden while the active tab is scrolled out of the row.
void TFrmMain::PlaceCloseButton() {
    if (!FCloseTabButton || !RzTabControl1)
        return;
    const int current = RzTabControl1->currentIndex();
    const QRect tab = current < 0 ? QRect() : RzTabControl1->tabRect(current);
    if (current < 0 || tab.left() < 0 || tab.right() >= RzTabControl1->width()) {
        FCloseTabButton->hide();
        return;
    }
    int k = 0;
    // Tabs scrolled off to the left have a negative left edge and are not counted. With tab 3
    // active and tab 0 scrolled out, k is 2, so the offset is 150·3 + 2 − 10 = 442.
    for (int i = 0; i < current; ++i)
        k += RzTabControl1->tabRect(i).left() >= 0 ? 1 : 0;
    const QPoint place(RzTabControl1->x() + kTabWidth * (k + 1) + k - 10, RzTabControl1->y() + 5);
    // This runs on every tab-row repaint, so the button is moved or shown only when that changes
    // something.
    if (FCloseTabButton->pos() != place)
        FCloseTabButton->move(place);
    if (!FCloseTabButton->isVisible())
        FCloseTabButton->show();
}

} // namespace vorax::shell
