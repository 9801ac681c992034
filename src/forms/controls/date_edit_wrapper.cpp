/*
 * Adds a calendar pop-up to the text editor. The line edit gets a trailing calendar action, which
 * is visible only while the focused editor is editable. Picking a day writes it as yyyy-MM-dd and
 * commits. ToDisplay and FromDisplay rewrite a readable date in the form set by FShowTime or
 * FSaveTime, and pass unreadable text through so that OwnCheck can refuse it.
 */
#include "forms/controls/date_edit_wrapper.h"

#include <QAction>
#include <QCalendarWidget>
#include <QEvent>
#include <QStyle>

#include "base/dates.h"
#include "base/text.h"
#include "forms/column_checks.h"
#include "forms/property_converters.h"
#include "ui/qt_text.h"

namespace vorax {

namespace {
TDateEditWrapper& D(TControlWrapper& control) {
    return static_cast<TDateEditWrapper&>(control);
}
} // namespace

TDateEditWrapper::TDateEditWrapper(QWidget* parent) : TTextEditWrapper("TcxDBDateEdit", parent, true) {
    FCalendarAction =
        Edit()->addAction(Edit()->style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    // Hidden until the editor gets the focus; see eventFilter.
    FCalendarAction->setVisible(false);
    connect(FCalendarAction, &QAction::triggered, this, &TDateEditWrapper::ShowCalendar);
}

void TDateEditWrapper::SetShowTime(bool showTime) {
    FShowTime = showTime;
    // The refresh formats the shown field again, with or without the time.
    Refresh();
}

void TDateEditWrapper::ShowCalendar() {
    auto* calendar = new QCalendarWidget(Edit());
    calendar->setWindowFlags(Qt::Popup);
    // A Popup closes when the user clicks outside it, and WA_DeleteOnClose then deletes it, so
    // each call builds a new calendar.
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    // The current date is preselected only when the text reads as a date.
    if (const std::optional<TDateTime> date = ParseDateTime(FromQString(Edit()->text()))) {
        const TCalendar day = DecodeDateTime(*date);
        calendar->setSelectedDate(QDate(day.Year, day.Month, day.Day));
    }
    connect(calendar, &QCalendarWidget::clicked, this, [this, calendar](const QDate& day) {
        // Only the day is written. Commit then passes it through FromDisplay, so with FSaveTime
        // set a click on 1 January 2008 is stored through FormatDateTime of "2008-01-01".
        Edit()->setText(day.toString(QStringLiteral("yyyy-MM-dd")));
        calendar->close();
        Commit();
    });
    // Global coordinates are needed because the pop-up is a top-level window; it opens just below
    // the editor.
    calendar->move(Edit()->mapToGlobal(QPoint(0, Edit()->height())));
    calendar->show();
}

QString TDateEditWrapper::ToDisplay(const std::string& gbkValue) const {
    const std::optional<TDateTime> date = ParseDateTime(Trim(gbkValue));
    // Text that does not read as a date is shown as stored.
    if (!date)
        return ToQString(gbkValue);
    return ToQString(FShowTime ? FormatDateTime(*date) : FormatDate(*date));
}

std::string TDateEditWrapper::FromDisplay(const QString& text) const {
    const std::string typed = Trim(FromQString(text));
    const std::optional<TDateTime> date = ParseDateTime(typed);
    if (!date)
        return typed;
    return FSaveTime ? FormatDateTime(*date) : FormatDate(*date);
}

std::string TDateEditWrapper::OwnCheck(const std::string& gbkText) const {
    return DateValueCheck(gbkText);
}

void TDateEditWrapper::ApplyReadOnly(bool readOnly) {
    TTextEditWrapper::ApplyReadOnly(readOnly);
    // The action is disabled as well, so a read-only editor cannot open the calendar.
    FCalendarAction->setEnabled(!readOnly);
}

bool TDateEditWrapper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Widget() && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        FCalendarAction->setVisible(event->type() == QEvent::FocusIn && !Edit()->isReadOnly());
    return TTextEditWrapper::eventFilter(watched, event);
}

const TControlWrapper::TPropertyTable& TDateEditWrapper::Properties() const {
    static const TPropertyTable table = Merge(
        {&WidgetProperties(), &StyleProperties(), &DataProperties(), &LineEditProperties()},
        {
            {"PROPERTIES.SHOWTIME", [](TControlWrapper& c, std::string_view v) { D(c).SetShowTime(ToBoolean(v)); }},
            {"PROPERTIES.SAVETIME", [](TControlWrapper& c, std::string_view v) { D(c).SetSaveTime(ToBoolean(v)); }},
        });
    return table;
}

} // namespace vorax
