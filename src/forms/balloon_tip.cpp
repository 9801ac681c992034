/*
 * Paints the hint balloon as a frameless, translucent tool-tip window: a rounded body with a
 * triangular pointer, a warning icon beside a bold title, and the word-wrapped hint text. SetText
 * resizes the window to sizeHint, which wraps the text at 320 pixels at most. ShowFor then places
 * the balloon below or above the target from that height, so SetText must come first. paintEvent
 * draws the pointer on the side that faces the target.
 */
#include "forms/balloon_tip.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>

#include "ui/ui_style.h"

namespace vorax {

namespace {
const QColor kBackground(250, 250, 210);
const QColor kTextColor(64, 64, 0);
// Height of the pointer strip, above the body or below it.
constexpr int kPointer = 8;
constexpr int kPadding = 8;
constexpr int kIcon = 16;
constexpr int kMaxTextWidth = 320;

QString Title() {
    return QStringLiteral("提示信息");
}
} // namespace

TBalloonTip::TBalloonTip(QWidget* parent) : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_TranslucentBackground);
    // Showing the balloon does not take focus from the control under the mouse.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("balloonHint"));
    QFont face(UiFontFamily());
    face.setPixelSize(12);
    setFont(face);
}

void TBalloonTip::SetText(const QString& text) {
    FText = text;
    resize(sizeHint());
    update();
}

QRect TBalloonTip::TextRect(int width) const {
    // The 10000-pixel box leaves the wrapped height practically unbounded.
    const QRect bounds = fontMetrics().boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, FText);
    // The text starts below the pointer strip, the padding and the icon row plus a 6-pixel gap: 8
    // + 8 + 16 + 6 = 38.
    return QRect(kPadding, kPointer + kPadding + kIcon + 6, bounds.width(), bounds.height());
}

QSize TBalloonTip::sizeHint() const {
    QFont bold = font();
    bold.setBold(true);
    const int titleWidth = kIcon + 6 + QFontMetrics(bold).horizontalAdvance(Title());
    const QRect text = TextRect(kMaxTextWidth);
    // QRect's bottom is inclusive, hence the + 1: text 100 pixels tall has bottom 137, giving
    // height 146.
    return QSize(std::max(titleWidth, text.width()) + 2 * kPadding, text.bottom() + kPadding + 1);
}

void TBalloonTip::ShowFor(QWidget& target) {
    // The anchor sits 16 pixels in, or at the middle of a narrower control: width 20 gives 10.
    const QPoint below = target.mapToGlobal(QPoint(std::min(16, target.width() / 2), target.height()));
    QRect area = target.screen() ? target.screen()->availableGeometry() : QRect(0, 0, 4096, 4096);
    // The balloon goes below when it fits above the screen's bottom edge; otherwise its bottom
    // meets the target's top.
    FPointsUp = below.y() + height() <= area.bottom();
    const QPoint above = target.mapToGlobal(QPoint(std::min(16, target.width() / 2), 0)) - QPoint(0, height());
    move(FPointsUp ? below : above);
    show();
    raise();
}

void TBalloonTip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The body leaves the pointer strip free on the pointing side; the 0.5 offsets put the
    // one-pixel pen on pixel centres.
    const QRectF body = FPointsUp ? QRectF(0.5, kPointer + 0.5, width() - 1, height() - kPointer - 1)
                                  : QRectF(0.5, 0.5, width() - 1, height() - kPointer - 1);
    QPainterPath path;
    path.addRoundedRect(body, 6, 6);
    QPolygonF pointer;
    if (FPointsUp)
        pointer << QPointF(12, kPointer + 1) << QPointF(18, 0.5) << QPointF(24, kPointer + 1);
    else
        pointer << QPointF(12, body.bottom() - 1) << QPointF(18, height() - 0.5) << QPointF(24, body.bottom() - 1);
    path.addPolygon(pointer);
    path = path.simplified();
    painter.setPen(QColor(160, 160, 110));
    painter.setBrush(kBackground);
    painter.drawPath(path);
    // Content moves down by the pointer strip only when the pointer is on top.
    const int top = FPointsUp ? kPointer + kPadding : kPadding;
    style()->standardIcon(QStyle::SP_MessageBoxWarning).paint(&painter, QRect(kPadding, top, kIcon, kIcon));
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(kTextColor);
    painter.drawText(QRect(kPadding + kIcon + 6, top, width(), kIcon), Qt::AlignVCenter, Title());
    painter.setFont(font());
    QRect text = TextRect(width() - 2 * kPadding);
    // The text is re-measured at the real width and moved under the icon row; TextRect's own top
    // always counts the pointer strip, which is wrong when the pointer is at the bottom.
    text.moveTop(top + kIcon + 6);
    painter.drawText(text, Qt::TextWordWrap, FText);
}

} // namespace vorax
