/*
 * Turns GBK text from the program's file dialogs and open calls into Qt name filters, a default
 * suffix, and a URL to hand to the desktop.
 */
#include "ui/desktop_files.h"

#include "ui/qt_text.h"

#include <QRegularExpression>

namespace vorax {

QStringList NameFilters(std::string_view gbkFilter) {
    QStringList filters = ToQString(gbkFilter).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    // A standalone *.* becomes *, keeping the character before it: "All (*.*)" turns into "All
    // (*)", while "a*.*b" is left untouched.
    static const QRegularExpression anyFile(QStringLiteral("(^|[ (])\\*\\.\\*(?=[ )]|$)"));
    for (QString& filter : filters)
        filter.replace(anyFile, QStringLiteral("\\1*"));
    return filters;
}

QString DefaultSuffix(const QStringList& nameFilters) {
    // Only letters and digits are taken, so "PDF (*.pdf)" gives pdf and a first filter of "All
    // (*)" gives an empty suffix.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    if (nameFilters.isEmpty())
        return {};
    const QRegularExpressionMatch match = pattern.match(nameFilters.front());
    return match.hasMatch() ? match.captured(1) : QString();
}

QUrl DefaultProgramTarget(std::string_view gbkPathOrUrl) {
    const QString text = ToQString(gbkPathOrUrl).trimmed();
    if (text.isEmpty())
        return {};
    // A scheme needs at least two characters before the colon, so a drive path such as C:\x counts
    // as a local file.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (!scheme.match(text).hasMatch())
        return QUrl::fromLocalFile(text);
    const QUrl url(text);
    const QString name = url.scheme().toLower();
    if (name == QLatin1String("http") || name == QLatin1String("https") || name == QLatin1String("mailto") ||
        name == QLatin1String("file"))
        return url;
    return {};
}

} // namespace vorax
