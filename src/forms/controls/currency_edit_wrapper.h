#pragma once

#include "forms/controls/text_edit_wrapper.h"

namespace vorax {

// TcxDBCurrencyEdit: a right-aligned numeric editor showing its value in the display format.
class TCurrencyEditWrapper : public TTextEditWrapper {
    Q_OBJECT
public:
    explicit TCurrencyEditWrapper(QWidget* parent);

    // "0.00", ",0.00", "#,##0.000": decimals after the point, grouping with a comma.
    void SetDisplayFormat(std::string_view format);
    void SetDecimalPlaces(int places);

protected:
    const TPropertyTable& Properties() const override;
    QString ToDisplay(const std::string& gbkValue) const override;
    std::string FromDisplay(const QString& text) const override;
    std::string OwnCheck(const std::string& gbkText) const override;

private:
    int FDecimals = -1;
    bool FGrouping = false;
};

} // namespace vorax
