#pragma once

#include <QUrl>

namespace vorax::shell {

// The platform's origin (scheme, host and port of the start address). Only its pages get the editor
// control and the channel to it, and they may not lead the browser to local files.
class TPlatformOrigin {
public:
    explicit TPlatformOrigin(const QUrl& startUrl);

    bool Contains(const QUrl& url) const;
    // As a page's script sees it: "http://host:port", the port only when it is not the scheme's own.
    QString Text() const;
    // A platform page may lead only to web addresses; file: and the engine's local schemes are refused.
    bool RefusesNavigation(const QUrl& from, const QUrl& to) const;

private:
    QString FScheme;
    QString FHost;
    int FPort;
};

} // namespace vorax::shell
