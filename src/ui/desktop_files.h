#pragma once

#include <QStringList>
#include <QUrl>

#include <string_view>

namespace vorax {

// A Qt filter list ("PDF文件 (*.pdf);;所有文件 (*.*)", GBK) as name filters; "*.*" means every file
// here, also names without a dot.
QStringList NameFilters(std::string_view gbkFilter);
// The suffix a saved name gets when typed without one: the first filter's first concrete pattern.
QString DefaultSuffix(const QStringList& nameFilters);
// What a path or address hands to the desktop: web and mail addresses and local files only;
// anything else (other schemes, empty text) gives an invalid URL.
QUrl DefaultProgramTarget(std::string_view gbkPathOrUrl);

} // namespace vorax
