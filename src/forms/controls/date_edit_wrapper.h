#pragma once

#include "forms/controls/text_edit_wrapper.h"

class QAction;

namespace vorax {

// TcxDBDateEdit: a line edit with a calendar pop-up. Unlike a QDateEdit it can hold no date: emptying
// the text clears the field. Typed dates read as "2008-01-01", "2008-1-1" or "2008/01/01", with or
// without a time; the calendar button shows only while the editor has the focus.
class TDateEditWrapper : public TTextEditWrapper {
    Q_OBJECT
public:
    explicit TDateEditWrapper(QWidget* parent);

    void SetShowTime(bool showTime);
    void SetSaveTime(bool saveTime) { FSaveTime = saveTime; }
    // Opens the calendar under the editor (what the button does).
    void ShowCalendar();

protected:
    const TPropertyTable& Properties() const override;
    QString ToDisplay(const std::string& gbkValue) const override;
    std::string FromDisplay(const QString& text) const override;
    std::string OwnCheck(const std::string& gbkText) const override;
    void ApplyReadOnly(bool readOnly) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* FCalendarAction;
    bool FShowTime = false;
    bool FSaveTime = false;
};

} // namespace vorax
