#pragma once

#include "shell/platform_origin.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <map>
#include <optional>

class QWebEngineView;
class QWidget;

namespace vorax {
class IVORAXControl;
}

namespace vorax::shell {

// What a platform page reaches through the web channel: the controls its <object> elements declare,
// each laid over its element, called by name and raising its events back into the page.
class TControlBridge : public QObject {
    Q_OBJECT
public:
    TControlBridge(QWebEngineView& view, const TPlatformOrigin& origin, QObject* parent);
    ~TControlBridge() override;

    // Runs every control's destruction steps (the page is going away).
    void ReleaseAll();
    IVORAXControl* Control(const QString& elementId) const;
    int ControlCount() const { return static_cast<int>(FControls.size()); }

    // Makes the control of `classId` for the element `elementId`; false with the reason logged when
    // the page is not the platform's or the class cannot be made.
    Q_INVOKABLE bool Create(const QString& elementId, const QString& classId);
    // The element's box in CSS pixels of the viewport.
    Q_INVOKABLE void Place(const QString& elementId, double x, double y, double width, double height);
    Q_INVOKABLE QVariant Call(const QString& elementId, const QString& method, const QVariantList& args);
    Q_INVOKABLE QVariant Get(const QString& elementId, const QString& property);
    Q_INVOKABLE void Set(const QString& elementId, const QString& property, const QVariant& value);
    // The page handles this event; events nobody handles are dropped.
    Q_INVOKABLE void Subscribe(const QString& elementId, const QString& event);
    // The value a handler returned for the event raised with `token`.
    Q_INVOKABLE void Answer(int token, const QVariant& value);

    // Raises an event in the page; with `wantAnswer`, waits for the handlers' return value.
    std::optional<QVariant> Raise(const QString& elementId, const QString& event, const QVariantList& args,
                                  bool wantAnswer);

signals:
    void Event(const QString& elementId, const QString& name, const QVariantList& args, int token);
    void ControlPainted(const QString& elementId);
    // A method called by the page has returned (Init: the project is loaded and shown).
    void Returned(const QString& elementId, const QString& method);

private:
    struct TEntry {
        IVORAXControl* Control = nullptr;
        QStringList Events;
    };

    bool OnPlatformPage() const;
    TEntry* Find(const QString& elementId);

    QWebEngineView& FView;
    const TPlatformOrigin& FOrigin;
    std::map<QString, TEntry> FControls;
    std::map<int, QVariant> FAnswers;
    int FNextToken = 0;
};

} // namespace vorax::shell
