#include "ui/ui_style.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontInfo>

#include <QWidget>
#include <algorithm>

// Resources of a static library are registered explicitly; the macro must stay outside a namespace.
static void InitUiResources() {
    Q_INIT_RESOURCE(ui);
}

namespace vorax {

QString UiFontFamily() {
    return QStringLiteral("WenQuanYi Micro Hei");
}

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

QFont UiFont(double scale) {
    InstallFontSubstitutions();
    // The desktop's font size, in the system's family.
    QFont font = QApplication::font();
    font.setFamily(UiFontFamily());
    if (scale != 1.0 && font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else if (scale != 1.0)
        font.setPixelSize(qRound(font.pixelSize() * scale));
    return font;
}

double FontScale() {
    // The window sizes were laid out for 12-pixel text.
    return std::max(1.0, QFontInfo(UiFont()).pixelSize() / 12.0);
}

void ApplyStyle(QWidget& widget) {
    widget.setFont(UiFont());
    widget.setStyleSheet(StyleSheet());
}

} // namespace vorax
