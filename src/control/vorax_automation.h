#pragma once

// How a host uses the editor control:
//  1. Create it: either link vorax_control and construct `new TVORAXAutomation(parent)`, or dlopen
//     libVORAXProj1.so, call DllGetClassObject(kVoraxClassId, kClassFactoryId, &f) and
//     f->CreateInstance(parent, &control) (vorax_library.h); control->Widget() is the visual control.
//  2. Connect to the events: the signals below (OnClickBtn returns the host's status to the control).
//  3. Call one entry operation: Init(XMGUID, RWGUID, XMASKNO, XMCheckCode, BaseURL) for a server project,
//     or NewXMProject(...)/LoadXMProject(XMPath) for a local package; by name (QMetaObject::invokeMethod,
//     QWebChannel) or by dispatch id through Invoke (217 Init ... 222 IsEdit, 201... properties).
//  4. Every method returns 0 (success) or a failure status; the control shows its own messages.
//  5. Release() (or deleting the widget) runs the destruction steps: the project is saved, the work
//     folder removed. Each control keeps its own project; several may live in one process.

#include <QFont>
#include <QObject>
#include <QString>

#include "control/vorax_library.h"

namespace vorax {

class TVORAX;

class TVORAXAutomation : public QObject, public IVORAXControl {
    Q_OBJECT
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(bool AutoScroll READ AutoScroll WRITE SetAutoScroll)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(int AxBorderStyle READ AxBorderStyle WRITE SetAxBorderStyle)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(QFont Font READ Font WRITE SetFont)
    Q_PROPERTY(bool KeyPreview READ KeyPreview WRITE SetKeyPreview)
    Q_PROPERTY(int PixelsPerInch READ PixelsPerInch WRITE SetPixelsPerInch)
    Q_PROPERTY(int PrintScale READ PrintScale WRITE SetPrintScale)
    Q_PROPERTY(bool Scaled READ Scaled WRITE SetScaled)
    Q_PROPERTY(bool Active READ Active)
    Q_PROPERTY(bool DropTarget READ DropTarget WRITE SetDropTarget)
    Q_PROPERTY(QString HelpFile READ HelpFile WRITE SetHelpFile)
    Q_PROPERTY(bool ScreenSnap READ ScreenSnap WRITE SetScreenSnap)
    Q_PROPERTY(int SnapBuffer READ SnapBuffer WRITE SetSnapBuffer)
    Q_PROPERTY(bool DoubleBuffered READ DoubleBuffered WRITE SetDoubleBuffered)
    Q_PROPERTY(bool AlignDisabled READ AlignDisabled)
    Q_PROPERTY(int VisibleDockClientCount READ VisibleDockClientCount)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
public:
    // Makes the control as a child of `parent`; the automation object lives and dies with the control.
    explicit TVORAXAutomation(QWidget* parent = nullptr);
    ~TVORAXAutomation() override;

    TVORAX& Control() const { return *FControl; }

    // The dispatch interface. Results: 0, or a failure status when an error escaped the operation.
    Q_INVOKABLE int Init(const QString& XMGUID, const QString& RWGUID, const QString& XMASKNO,
                         const QString& XMCheckCode, const QString& BaseURL);
    Q_INVOKABLE int CloseQuery();
    Q_INVOKABLE int GetTemplateName(const QString& DirectoryPath);
    Q_INVOKABLE int NewXMProject(const QString& Award, const QString& aYear, const QString& XMPath,
                                 const QString& XMASKNO, const QString& XMCheckNo);
    Q_INVOKABLE int LoadXMProject(const QString& XMPath);
    Q_INVOKABLE int IsEdit(const QString& IsTJEdit);

    // IVORAXControl
    QObject* Automation() override { return this; }
    QWidget* Widget() override;
    THResult Invoke(int dispId, TDispatchKind kind, QVariantList& args, QVariant* result) override;
    void Release() override;

    bool Visible() const;
    void SetVisible(bool value);
    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool value) { FAutoScroll = value; }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value) { FAutoSize = value; }
    int AxBorderStyle() const { return FBorderStyle; }
    void SetAxBorderStyle(int value);
    QString Caption() const;
    void SetCaption(const QString& value);
    // An OLE colour: 0x00BBGGRR.
    int Color() const;
    void SetColor(int value);
    QFont Font() const;
    void SetFont(const QFont& value);
    bool KeyPreview() const { return FKeyPreview != nullptr; }
    void SetKeyPreview(bool value);
    int PixelsPerInch() const;
    void SetPixelsPerInch(int value) { FPixelsPerInch = value; }
    int PrintScale() const { return FPrintScale; }
    void SetPrintScale(int value) { FPrintScale = value; }
    bool Scaled() const { return FScaled; }
    void SetScaled(bool value) { FScaled = value; }
    bool Active() const;
    bool DropTarget() const;
    void SetDropTarget(bool value);
    QString HelpFile() const { return FHelpFile; }
    void SetHelpFile(const QString& value) { FHelpFile = value; }
    bool ScreenSnap() const { return FScreenSnap; }
    void SetScreenSnap(bool value) { FScreenSnap = value; }
    int SnapBuffer() const { return FSnapBuffer; }
    void SetSnapBuffer(int value) { FSnapBuffer = value; }
    bool DoubleBuffered() const { return FDoubleBuffered; }
    void SetDoubleBuffered(bool value) { FDoubleBuffered = value; }
    bool AlignDisabled() const { return false; }
    int VisibleDockClientCount() const { return 0; }
    bool Enabled() const;
    void SetEnabled(bool value);

signals:
    void OnActivate();
    void OnClick();
    void OnCreate();
    void OnDblClick();
    void OnDestroy();
    void OnDeactivate();
    // The host may change the character; 0 drops the key.
    void OnKeyPress(short& Key);
    void OnPaint();
    // Raised by the header's about button with "hello word"; the host's status comes back.
    int OnClickBtn(const QString& BtnName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TKeyPreviewFilter;
    template <typename Operation> int Guarded(const char* name, Operation operation);
    bool ForwardKey(QObject* receiver, QEvent* event);

    TVORAX* FControl;
    bool FAutoScroll = false;
    bool FAutoSize = false;
    int FBorderStyle = 0;
    QObject* FKeyPreview = nullptr;
    bool FForwarding = false;
    int FPixelsPerInch = 0;
    int FPrintScale = 1;
    bool FScaled = true;
    QString FHelpFile;
    bool FScreenSnap = false;
    int FSnapBuffer = 10;
    bool FDoubleBuffered = false;
};

// Live automation objects, for DllCanUnloadNow.
int LiveControlCount();

} // namespace vorax
