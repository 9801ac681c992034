#pragma once

#include <QString>

namespace vorax::shell {

// A page title as a tab caption: whole up to 10 characters, else its first 10 followed by "...".
// Characters are counted as the reader sees them, so a character outside the basic plane is never split.
QString TabCaption(const QString& title);

} // namespace vorax::shell
