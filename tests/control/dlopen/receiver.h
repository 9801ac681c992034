#pragma once

#include <QObject>
#include <QStringList>

namespace vorax::test {

// Takes the control's events the way a host without its headers does: by signature.
class TReceiver : public QObject {
    Q_OBJECT
public:
    QStringList Names;

public slots:
    int Clicked(const QString& name) {
        Names << name;
        return 0;
    }
};

} // namespace vorax::test
