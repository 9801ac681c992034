#pragma once

#include <QFrame>

class QLabel;
class QToolButton;

namespace vorax {

// The drawn caption of a borderless window: shows the title and drags the window it sits in.
class TTitleStrip : public QFrame {
    Q_OBJECT
public:
    static constexpr int kHeight = 26;

    explicit TTitleStrip(const QString& title, QWidget* parent = nullptr);

    QString Title() const;
    // Adds the close control at the right end; it emits CloseRequested.
    QToolButton* AddCloseButton(const QString& objectName);

signals:
    void CloseRequested();

private:
    QLabel* FTitle;
};

} // namespace vorax
