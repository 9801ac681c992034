/*
 * Lets platform pages host native controls through the web channel. Create makes a control for an
 * element id and attaches a TControlEvents relay to its automation object. Place lays the
 * control's widget over the element. Call, Get and Set reach the automation object by name, each
 * rechecking that the view still shows a platform page. Events travel back as Event signals. When
 * an answer is wanted, Raise pumps the event loop until Answer stores a value under the event's
 * token or ten seconds pass.
 */
#include "shell/control_bridge.h"

#include "shell/control_events.h"
#include "shell/control_library.h"

#include "control/vorax_library.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaMethod>
#include <QWebEngineView>
#include <QWidget>

#include <array>

namespace vorax::shell {

namespace {

// How long a page's handler may take to answer an event before the control goes on without it.
constexpr int kAnswerTimeoutMs = 10000;

// The dispatch interface's methods: the object's own invokable methods, every argument a string.
QVariant InvokeByName(QObject& automation, const QString& method, const QVariantList& args) {
    const QMetaObject* meta = automation.metaObject();
    // Starting at methodOffset limits the search to methods the automation class declares itself;
    // inherited QObject methods are never reachable.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod candidate = meta->method(i);
        // Only public plain methods with matching name and argument count qualify. The first match
        // wins, so overloads with equal counts cannot be told apart.
        if (candidate.methodType() != QMetaMethod::Method || candidate.access() != QMetaMethod::Public ||
            candidate.name() != method.toLatin1() || candidate.parameterCount() != args.size() || args.size() > 10)
            continue;
        // QGenericArgument stores only a pointer, so the converted strings live in this array
        // until the call returns.
        std::array<QString, 10> texts;
        std::array<QGenericArgument, 10> arguments;
        for (qsizetype k = 0; k < args.size(); ++k) {
            texts[static_cast<std::size_t>(k)] = args[k].toString();
            arguments[static_cast<std::size_t>(k)] = Q_ARG(QString, texts[static_cast<std::size_t>(k)]);
        }
        // Every callable method must return int. Unused argument slots stay default-constructed.
        // If invocation fails, a null QVariant is returned.
        int status = 0;
        if (!candidate.invoke(&automation, Qt::DirectConnection, Q_RETURN_ARG(int, status), arguments[0], arguments[1],
                              arguments[2], arguments[3], arguments[4], arguments[5], arguments[6], arguments[7],
                              arguments[8], arguments[9]))
            return {};
        return status;
    }
    qWarning("VORAXClient: the control has no method %s with %d arguments", qPrintable(method),
             static_cast<int>(args.size()));
    return {};
}

bool IsOwnProperty(const QObject& automation, const QString& property) {
    const QMetaObject* meta = automation.metaObject();
    // indexOfProperty gives -1 for an unknown name, which is below any offset. Inherited
    // properties such as objectName are rejected as well.
    return meta->indexOfProperty(property.toLatin1().constData()) >= meta->propertyOffset();
}

} // namespace

TControlBridge::TControlBridge(QWebEngineView& view, const TPlatformOrigin& origin, QObject* parent)
    : QObject(parent), FView(view), FOrigin(origin) {}

TControlBridge::~TControlBridge() {
    ReleaseAll();
}

void TControlBridge::ReleaseAll() {
    // Taken out first: the destruction steps may show messages and run the event loop.
    std::map<QString, TEntry> controls;
    controls.swap(FControls);
    for (auto& [id, entry] : controls)
        entry.Control->Release();
}

IVORAXControl* TControlBridge::Control(const QString& elementId) const {
    auto found = FControls.find(elementId);
    return found == FControls.end() ? nullptr : found->second.Control;
}

TControlBridge::TEntry* TControlBridge::Find(const QString& elementId) {
    auto found = FControls.find(elementId);
    return found == FControls.end() ? nullptr : &found->second;
}

bool TControlBridge::OnPlatformPage() const {
    return FOrigin.Contains(FView.url());
}

bool TControlBridge::Create(const QString& elementId, const QString& classId) {
    // Refuses non-platform pages, empty ids and ids already in use, so a second Create never
    // replaces a control.
    if (!OnPlatformPage() || elementId.isEmpty() || Find(elementId))
        return false;
    QString why;
    IVORAXControl* control = TControlLibrary::Create(classId, &FView, why);
    if (!control) {
        qWarning("VORAXClient: %s", qPrintable(why));
        return false;
    }
    // The widget stays hidden until Place gives it a nonempty box.
    control->Widget()->hide();
    // The relay is parented to the automation object, so it is deleted along with it.
    new TControlEvents(*this, elementId, control->Automation());
    FControls[elementId] = TEntry{control, {}};
    return true;
}

void TControlBridge::Place(const QString& elementId, double x, double y, double width, double height) {
    TEntry* entry = Find(elementId);
    if (!entry)
        return;
    QWidget* widget = entry->Control->Widget();
    const double zoom = FView.zoomFactor();
    // Converts CSS pixels to widget pixels. For example, x = 10 at zoom 1.25 gives qRound(12.5) =
    // 13.
    const QRect box(qRound(x * zoom), qRound(y * zoom), qRound(width * zoom), qRound(height * zoom));
    // A zero-width or zero-height box, for example one from a hidden element, hides the widget.
    if (box.isEmpty()) {
        widget->hide();
        return;
    }
    widget->setGeometry(box);
    widget->show();
    widget->raise();
}

QVariant TControlBridge::Call(const QString& elementId, const QString& method, const QVariantList& args) {
    TEntry* entry = Find(elementId);
    if (!entry || !OnPlatformPage())
        return {};
    QVariant status = InvokeByName(*entry->Control->Automation(), method, args);
    // Emitted even when invocation failed and `status` is null.
    emit Returned(elementId, method);
    return status;
}

QVariant TControlBridge::Get(const QString& elementId, const QString& property) {
    TEntry* entry = Find(elementId);
    if (!entry || !OnPlatformPage() || !IsOwnProperty(*entry->Control->Automation(), property))
        return {};
    return entry->Control->Automation()->property(property.toLatin1().constData());
}

void TControlBridge::Set(const QString& elementId, const QString& property, const QVariant& value) {
    TEntry* entry = Find(elementId);
    if (entry && OnPlatformPage() && IsOwnProperty(*entry->Control->Automation(), property))
        entry->Control->Automation()->setProperty(property.toLatin1().constData(), value);
}

void TControlBridge::Subscribe(const QString& elementId, const QString& event) {
    // Adding the same event again has no effect.
    if (TEntry* entry = Find(elementId); entry && !entry->Events.contains(event))
        entry->Events.append(event);
}

void TControlBridge::Answer(int token, const QVariant& value) {
    // Stored for any token, including ones no Raise is waiting for.
    FAnswers[token] = value;
}

std::optional<QVariant> TControlBridge::Raise(const QString& elementId, const QString& event, const QVariantList& args,
                                              bool wantAnswer) {
    TEntry* entry = Find(elementId);
    if (!entry || !entry->Events.contains(event))
        return std::nullopt;
    if (!wantAnswer) {
        emit Event(elementId, event, args, -1);
        return std::nullopt;
    }
    // Tokens start at 1; -1 above marks events that expect no answer.
    const int token = ++FNextToken;
    // The bridge may be deleted while events are processed; the QPointer detects this before
    // members are touched.
    QPointer<TControlBridge> alive(this);
    emit Event(elementId, event, args, token);
    // The page answers through the channel, so the loop runs until it has (or the page is gone).
    QElapsedTimer waited;
    waited.start();
    // Each pass processes events for up to 50 ms. The loop ends on an answer, on deletion, or
    // after 10000 ms, and timing out yields nullopt.
    while (alive && !FAnswers.count(token) && waited.elapsed() < kAnswerTimeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!alive)
        return std::nullopt;
    auto answer = FAnswers.find(token);
    if (answer == FAnswers.end())
        return std::nullopt;
    QVariant value = answer->second;
    FAnswers.erase(answer);
    return value;
}

} // namespace vorax::shell
