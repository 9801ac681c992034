/*
 * Turns the port's TMessage into a TMessageDialog and translates between the port's button, icon
 * and result enums and QMessageBox's. The constructor converts caption and text from GBK, adds an
 * optional style icon and a word-wrapped label, then one bottom-bar button for each standard
 * button that TMsgButtons includes. Each button ends the modal loop with done(code), so exec()
 * yields the StandardButton value, which ResultOf maps back to a TMsgResult. Button() finds a
 * button again by its standardButton property, which is how queued answers press one.
 */
#include "ui/qt_message_box.h"

#include "ui/qt_text.h"
#include "ui/ui_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace vorax {

namespace {

QMessageBox::StandardButtons ButtonsOf(TMsgButtons buttons) {
    switch (buttons) {
    case TMsgButtons::Ok:
        return QMessageBox::Ok;
    case TMsgButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case TMsgButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case TMsgButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // Reached only for a value that no case names; such a box gets a lone Ok button.
    return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(TMsgIcon icon) {
    switch (icon) {
    case TMsgIcon::None:
        return QMessageBox::NoIcon;
    case TMsgIcon::Information:
        return QMessageBox::Information;
    case TMsgIcon::Warning:
        return QMessageBox::Warning;
    case TMsgIcon::Error:
        return QMessageBox::Critical;
    case TMsgIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The constructor calls this only when the icon is not NoIcon; Information and anything unlisted
// take the information pixmap.
QStyle::StandardPixmap StandardPixmapOf(QMessageBox::Icon icon) {
    switch (icon) {
    case QMessageBox::Warning:
        return QStyle::SP_MessageBoxWarning;
    case QMessageBox::Critical:
        return QStyle::SP_MessageBoxCritical;
    case QMessageBox::Question:
        return QStyle::SP_MessageBoxQuestion;
    default:
        return QStyle::SP_MessageBoxInformation;
    }
}

} // namespace

TMessageDialog::TMessageDialog(const TMessage& message, QWidget* owner)
    : TFramelessDialog(ToQString(message.Caption), QSize(300, 140), owner), FIcon(IconOf(message.Icon)) {
    setObjectName(QStringLiteral("messageBox"));
    // Set while the box is still hidden, so the flag change does not hide a shown window.
    setWindowFlag(Qt::WindowStaysOnTopHint, message.TopMost);
    AddStripClose(QStringLiteral("btnTitleClose"));

    auto* row = new QHBoxLayout(Body());
    row->setContentsMargins(18, 16, 18, 12);
    row->setSpacing(14);
    if (FIcon != QMessageBox::NoIcon) {
        auto* icon = new QLabel(Body());
        icon->setObjectName(QStringLiteral("messageIcon"));
        // 32 pixels at 12-pixel text; a 15-pixel desktop font gives FontScale 1.25 and a 40-pixel
        // icon.
        const int side = qRound(32 * FontScale());
        // Asking for the pixmap at the device pixel ratio keeps the icon sharp on high-density
        // screens.
        icon->setPixmap(style()->standardIcon(StandardPixmapOf(FIcon)).pixmap(QSize(side, side), devicePixelRatioF()));
        row->addWidget(icon, 0, Qt::AlignTop);
    }
    FText = new QLabel(ToQString(message.Text), Body());
    FText->setObjectName(QStringLiteral("messageText"));
    // Plain text, so any markup-like characters in the message are shown literally.
    FText->setTextFormat(Qt::PlainText);
    FText->setWordWrap(true);
    FText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // As wide as the longest line needs, within what reads comfortably.
    const int widest = [&] {
        int width = 0;
        for (const QString& line : FText->text().split(QLatin1Char('\n')))
            width = std::max(width, FText->fontMetrics().horizontalAdvance(line));
        return width;
    }();
    // The 4 pixels leave slack beside the widest line. At scale 1, a widest line of 150 gives 154,
    // raised to 200; one of 500 gives 504, cut to 420, and the label wraps it.
    FText->setMinimumWidth(std::clamp(widest + 4, qRound(200 * FontScale()), qRound(420 * FontScale())));
    row->addWidget(FText, 1);

    const struct {
        QMessageBox::StandardButton Button;
        const char* Text;
    } labels[] = {{QMessageBox::Ok, "确定"},
                  {QMessageBox::Yes, "是(&Y)"},
                  {QMessageBox::No, "否(&N)"},
                  {QMessageBox::Cancel, "取消"}};
    const QMessageBox::StandardButtons wanted = ButtonsOf(message.Buttons);
    for (const auto& label : labels) {
        if (!(wanted & label.Button))
            continue;
        // The object name carries the enum's integer value, so every button has its own name.
        QPushButton* button = AddButton(QString::fromUtf8(label.Text), QStringLiteral("button%1").arg(label.Button));
        // Button() looks buttons up by this property, not by their text or name.
        button->setProperty("standardButton", static_cast<int>(label.Button));
        // In YesNoCancel only Yes matches, so Enter answers Yes; in OkCancel it answers Ok.
        if (label.Button == QMessageBox::Ok || label.Button == QMessageBox::Yes)
            button->setDefault(true);
        // done() ends exec() with the StandardButton code itself, not QDialog::Accepted or
        // Rejected.
        connect(button, &QPushButton::clicked, this, [this, code = label.Button] { done(code); });
    }
    // The fixed size follows the text instead of the layout's guess for a window of any text.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Activating the layout first makes sizeHint() reflect the label width and buttons set above.
    layout()->activate();
    // expandedTo keeps at least 300 by 120 at 12-pixel text, so a one-word message still gets a
    // usable box.
    setFixedSize(sizeHint().expandedTo((QSizeF(300, 120) * FontScale()).toSize()));
}

QString TMessageDialog::Text() const {
    return FText->text();
}

QPushButton* TMessageDialog::Button(QMessageBox::StandardButton button) const {
    for (QPushButton* candidate : findChildren<QPushButton*>())
        if (candidate->property("standardButton").toInt() == static_cast<int>(button))
            return candidate;
    return nullptr;
}

std::unique_ptr<TMessageDialog> BuildMessageBox(const TMessage& message, QWidget* owner) {
    return std::make_unique<TMessageDialog>(message, owner);
}

QMessageBox::StandardButton ButtonOf(TMsgResult result) {
    switch (result) {
    case TMsgResult::Ok:
        return QMessageBox::Ok;
    case TMsgResult::Cancel:
        return QMessageBox::Cancel;
    case TMsgResult::Yes:
        return QMessageBox::Yes;
    case TMsgResult::No:
        return QMessageBox::No;
    }
    return QMessageBox::Cancel;
}

// exec() yields a StandardButton code from done(), or 0 from reject() when the box is closed
// without a button.
TMsgResult ResultOf(int execResult) {
    switch (execResult) {
    case QMessageBox::Ok:
        return TMsgResult::Ok;
    case QMessageBox::Yes:
        return TMsgResult::Yes;
    case QMessageBox::No:
        return TMsgResult::No;
    default:
        // Closed by its strip or Escape.
        return TMsgResult::Cancel;
    }
}

} // namespace vorax
