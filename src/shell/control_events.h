#pragma once

#include <QObject>
#include <QString>

namespace vorax::shell {

class TControlBridge;

// Receives one control's events (connected by signature, since the control lives in its own library)
// and raises them in the page through the bridge.
class TControlEvents : public QObject {
    Q_OBJECT
public:
    TControlEvents(TControlBridge& bridge, QString elementId, QObject* automation);

public slots:
    void OnActivate();
    void OnClick();
    void OnCreate();
    void OnDblClick();
    void OnDestroy();
    void OnDeactivate();
    void OnPaint();
    void OnKeyPress(short& Key);
    int OnClickBtn(const QString& BtnName);

private:
    void Raise(const char* event);

    TControlBridge& FBridge;
    QString FElementId;
};

} // namespace vorax::shell
