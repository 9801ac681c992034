#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace vorax {

// Model texts are GBK; Qt speaks Unicode. Conversions happen here, at the widget edge only.
QString ToQString(std::string_view gbk);
std::string FromQString(const QString& text);

} // namespace vorax
