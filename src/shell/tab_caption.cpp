/*
 * Shortens a title to ten reader-visible characters.
 */
#include "shell/tab_caption.h"

namespace vorax::shell {

QString TabCaption(const QString& title) {
    constexpr int kLongest = 10;
    int characters = 0;
    // i counts UTF-16 units and a surrogate pair counts as one character, so ten emoji take 20
    // units and left(i) cuts after the tenth.
    for (qsizetype i = 0; i < title.size(); ++i) {
        if (characters == kLongest)
            return title.left(i) + QStringLiteral("...");
        if (title.at(i).isHighSurrogate() && i + 1 < title.size())
            ++i;
        ++characters;
    }
    return title;
}

} // namespace vorax::shell
