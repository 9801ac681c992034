/*
 * Builds the fixed-height header strip: a gradient title panel with three bold labels on the left
 * and a fixed-width panel of six tool buttons on the right, both in one margin-free row. The
 * buttons panel's style sheet sets the look of every button. Its rule on the dynamic property
 * "selected" is what SelectHeaderButton toggles, so the property name and the sheet must stay the
 * same. SetTitle fills the labels after construction and moves the caption according to the
 * title's byte length.
 */
#include "control/control_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QStyle>
#include <QToolButton>

#include "ui/qt_text.h"

namespace vorax {

namespace {

// The buttons are placed at top 3 with height 60, so they fit inside these 65 pixels with 2 to
// spare below.
constexpr int kHeaderHeight = 65;
constexpr int kButtonAreaWidth = 328;

// Places the label at an absolute rectangle inside `parent`, with no layout, and gives it a bold
// font of the named family. The font is sized in pixels, so its height matches the fixed geometry.
QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& place, const char* family, int pixels) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    QFont font(QString::fromUtf8(family));
    font.setPixelSize(pixels);
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

TControlHeader::TControlHeader(QWidget* parent) : QWidget(parent) {
    setObjectName("pnl10");
    setFixedHeight(kHeaderHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto* title = new QWidget(this);
    title->setObjectName("Panel4");
    // The title takes what the buttons leave (680 pixels on a page of the usual width) and is cut on a narrow one.
    title->setAttribute(Qt::WA_StyledBackground);
    title->setStyleSheet("#Panel4{background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgb(77,166,222),"
                         " stop:1 rgb(44,111,189));} QLabel{color: white; background: transparent;}");
    // The award label spans x 1 to 385 and the caption starts at 386 until SetTitle moves it. The
    // right-aligned help line ends at 681, as the caption does.
    FLabelAward = MakeLabel(title, "LabelAward", {1, 13, 384, 27}, "黑体", 27);
    FLabelCaption = MakeLabel(title, "LabelCaption", {386, 20, 295, 20}, "仿宋_GB2312", 15);
    FLabelHelp = MakeLabel(title, "LabelHelp", {139, 50, 542, 15}, "宋体", 12);
    FLabelHelp->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Stretch 1 gives the title all the width that the fixed 328-pixel button panel leaves.
    row->addWidget(title, 1);

    auto* buttons = new QWidget(this);
    buttons->setObjectName("Panel2");
    buttons->setFixedWidth(kButtonAreaWidth);
    // A plain QWidget paints no style-sheet background unless WA_StyledBackground is set, so
    // without it the panel colour would not show.
    buttons->setAttribute(Qt::WA_StyledBackground);
    // The [selected="true"] rule only takes effect after a repolish, which SelectHeaderButton
    // performs.
    buttons->setStyleSheet(
        "#Panel2{background: rgb(44,111,189);}"
        "QToolButton{color: white; border: 1px solid transparent; border-radius: 3px; background: transparent;}"
        "QToolButton:hover{background: rgba(255,255,255,40); border-color: rgba(255,255,255,90);}"
        "QToolButton[selected=\"true\"]{background: rgba(0,0,0,70); border: 1px solid rgba(0,0,0,110);}");
    row->addWidget(buttons);
    // The slots run 24–89, 96–162, 173–238 and 244–310, which leaves the 328-pixel panel room to
    // spare.
    BtnXMText = MakeButton(buttons, "BtnXMText", "申报书", 24, 65, QStyle::SP_FileDialogDetailedView);
    BtnXMAttachment = MakeButton(buttons, "BtnXMAttachment", "附件", 96, 66, QStyle::SP_DirOpenIcon);
    // BtnPreview, BtnCancelPost and BtnUpPost share the slot at 173, 65 wide. Later siblings are
    // stacked above earlier ones, so BtnUpPost covers the other two while all three are visible.
    BtnPreview = MakeButton(buttons, "BtnPreview", "预览提交", 173, 65, QStyle::SP_FileDialogContentsView);
    BtnCancelPost = MakeButton(buttons, "BtnCancelPost", "取消上传", 173, 65, QStyle::SP_DialogCancelButton);
    BtnUpPost = MakeButton(buttons, "BtnUpPost", "上传", 173, 65, QStyle::SP_ArrowUp);
    BtnAboutText = MakeButton(buttons, "BtnAboutText", "帮助", 244, 66, QStyle::SP_MessageBoxQuestion);
}

QToolButton* TControlHeader::MakeButton(QWidget* parent, const char* name, const char* caption, int left, int width,
                                        int icon) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QString::fromUtf8(caption));
    // Some of the style's icons come no larger than 16 pixels; drawn at that size their captions sit out of line.
    const QPixmap pixmap = style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)).pixmap(QSize(48, 48));
    // pixmap(48,48) can return a smaller image. scaled() brings it up to 48 keeping its aspect
    // ratio, and drawing at 24 then shrinks every icon alike.
    button->setIcon(QIcon(pixmap.scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    button->setIconSize({24, 24});
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setGeometry(left, 3, width, 60);
    // Starts false so that the style sheet's selected rule matches no button until one is chosen.
    button->setProperty("selected", false);
    return button;
}

void TControlHeader::SelectHeaderButton(QToolButton* button) {
    // Visits the previous and the new button. If they are the same, both passes set true. A null
    // button only clears the old one and leaves none selected.
    for (QToolButton* look : {FSelected, button}) {
        if (!look)
            continue;
        look->setProperty("selected", look == button);
        // Style-sheet property selectors are not re-evaluated when a property changes, so each
        // touched button is unpolished and polished to redraw with its new look.
        look->style()->unpolish(look);
        look->style()->polish(look);
    }
    FSelected = button;
}

void TControlHeader::SetTitle(const std::string& memo, const std::string& awardCaption, const std::string& depart,
                              int pixelsPerByte) {
    FLabelAward->setText(ToQString(memo));
    FLabelCaption->setText(ToQString(" -- " + awardCaption));
    FLabelHelp->setText(ToQString(depart));
    // The caption's left edge is pixelsPerByte times memo's byte count. With 14 and a 30-byte
    // title, left is 420: the award label widens to 420 and the caption moves to x 420. With a
    // 20-byte title, left is 280: the label keeps 384 and the caption starts at 280.
    const int left = pixelsPerByte * static_cast<int>(memo.size());
    FLabelAward->resize(std::max(384, left), FLabelAward->height());
    FLabelCaption->move(left, FLabelCaption->y());
    // Fits the caption to its text so the added " -- " text is not clipped at the initial
    // 295-pixel width.
    FLabelCaption->adjustSize();
}

} // namespace vorax
