#include "ui/ui_style.h"

#include <QFile>
#include <QFont>
#include <QWidget>

// Resources of a static library are registered explicitly; the macro must stay outside a namespace.
static void InitUiResources() { Q_INIT_RESOURCE(ui); }

namespace vorax {

QString UiFontFamily() { return QStringLiteral("WenQuanYi Micro Hei"); }

void InstallFontSubstitutions() {
    static const bool installed = [] {
        for (const char* name : {"宋体", "新宋体", "SimSun", "NSimSun", "宋体-PUA", "MS Sans Serif"})
            QFont::insertSubstitution(QString::fromUtf8(name), UiFontFamily());
        return true;
    }();
    (void)installed;
}

const QString& StyleSheet() {
    static const QString sheet = [] {
        InitUiResources();
        QFile file(QStringLiteral(":/vorax/ui.qss"));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(file.readAll());
    }();
    return sheet;
}

void ApplyStyle(QWidget& widget) {
    InstallFontSubstitutions();
    QFont font(UiFontFamily());
    font.setPixelSize(12);
    widget.setFont(font);
    widget.setStyleSheet(StyleSheet());
}

} // namespace vorax
