#pragma once

#include <QPushButton>

class QComboBox;

#include "forms/controls/control_wrapper.h"

namespace vorax {

// TcxButton: a push button; scripts hook its click.
class TButtonWrapper : public TControlWrapper {
    Q_OBJECT
public:
    explicit TButtonWrapper(QWidget* parent);
    QPushButton* Button() const { return static_cast<QPushButton*>(Widget()); }

protected:
    const TPropertyTable& Properties() const override;
};

// TcxComboBox: a drop-down list whose text the definition gives.
class TComboBoxWrapper : public TControlWrapper {
    Q_OBJECT
public:
    explicit TComboBoxWrapper(QWidget* parent);
    QComboBox* ComboBox() const;

protected:
    const TPropertyTable& Properties() const override;
    QString StyleSheet(const QString& colours) const override;
};

} // namespace vorax
