/*
 * Converts between GBK model text and QString by way of UTF-8, passing explicit lengths in both
 * directions.
 */
#include "ui/qt_text.h"

#include "base/text.h"

namespace vorax {

QString ToQString(std::string_view gbk) {
    const std::string utf8 = Utf8(gbk);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string FromQString(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return Gbk(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

} // namespace vorax
