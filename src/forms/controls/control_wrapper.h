#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/value.h"

namespace vorax {

class TDataSource;

// One control built from a definition: the Qt widget it wraps (none for a grid column) and the
// published properties that definitions and scripts set by name. The wrapper is a child of its widget
// (or of its grid), so it lives exactly as long as what it wraps.
class TControlWrapper : public QObject {
    Q_OBJECT
public:
    using TSetter = void (*)(TControlWrapper& control, std::string_view value);
    using TGetter = TValue (*)(const TControlWrapper& control);
    // A published property: set from text as definitions and scripts write it; read by scripts where it
    // has a getter.
    struct TProperty {
        template <typename F> TProperty(F set) : Set(set) {}
        TProperty(TSetter set, TGetter get) : Set(set), Get(get) {}
        TSetter Set;
        TGetter Get = nullptr;
    };
    // Keys are the property paths upper-cased ("STYLE.FONT.SIZE").
    using TPropertyTable = std::map<std::string, TProperty, std::less<>>;

    TControlWrapper(std::string className, QWidget* widget, QObject* owner);

    // The definition's class name, e.g. "TcxDBTextEdit".
    const std::string& ClassName() const { return FClassName; }
    QWidget* Widget() const { return FWidget; }
    // The definition's Name (GBK); the widget's objectName is the same name.
    std::string Name() const;
    void SetName(std::string_view gbkName);

    // Sets a published property from its definition text, e.g. ("Style.Font.Size", "10"); the path
    // ignores letter case. Throws TPropertyError for an unknown path or a value that does not convert.
    void SetProperty(std::string_view path, std::string_view value);
    bool HasProperty(std::string_view path) const;
    // The property's current value; an empty value when it cannot be read.
    TValue GetProperty(std::string_view path) const;
    bool CanRead(std::string_view path) const;
    // Every path the control publishes, upper-cased.
    std::vector<std::string> PublishedProperties() const;
    // Runs once after all properties of the definition were applied (sizes, styles).
    virtual void PropertiesApplied();

    // Data controls: the field they show ("" for others), and the source they edit through.
    virtual std::string DataField() const { return {}; }
    virtual void Bind(TDataSource* source);

    // Colours and frame drawn through a style sheet of the widget's own, so that they win over the
    // application's shared style sheet.
    void SetBackColor(const QColor& color);
    void SetTextColor(const QColor& color);
    std::optional<QColor> BackColor() const { return FBackColor; }
    std::optional<QColor> TextColor() const { return FTextColor; }

protected:
    virtual const TPropertyTable& Properties() const = 0;
    // The rules that draw this kind of widget: colours arrive as "color:..;background-color:..;".
    virtual QString StyleSheet(const QString& colours) const;
    void UpdateStyle();
    bool StyleSealed() const { return FStyleSealed; }

    // Left, Top, Width, Height, Name, Hint, ShowHint, Visible, Enabled, Cursor, Font.*, Color, Ctl3D.
    static const TPropertyTable& WidgetProperties();
    // The editors' Style.* and Properties.ReadOnly-free style paths (Style.Color, Style.Font.*, ...).
    static const TPropertyTable& StyleProperties();
    static TPropertyTable Merge(std::initializer_list<const TPropertyTable*> tables, TPropertyTable own);

private:
    std::string FClassName;
    QPointer<QWidget> FWidget;
    std::optional<QColor> FBackColor;
    std::optional<QColor> FTextColor;
    bool FStyleSealed = false;
};

} // namespace vorax
