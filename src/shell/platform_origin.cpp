/*
 * Keeps the lower-cased scheme and host and the effective port of one start address, and compares
 * other addresses against them. It also builds the origin's text form and decides which
 * navigations from a platform page are refused.
 */
#include "shell/platform_origin.h"

namespace vorax::shell {

namespace {

int EffectivePort(const QUrl& url) {
    if (url.port() != -1)
        return url.port();
    if (url.scheme() == QLatin1String("http"))
        return 80;
    if (url.scheme() == QLatin1String("https"))
        return 443;
    return -1;
}

} // namespace

TPlatformOrigin::TPlatformOrigin(const QUrl& startUrl)
    : FScheme(startUrl.scheme().toLower()), FHost(startUrl.host().toLower()), FPort(EffectivePort(startUrl)) {}

bool TPlatformOrigin::Contains(const QUrl& url) const {
    // An origin without a host (a local file) is nobody's platform.
    return url.isValid() && !FHost.isEmpty() && url.scheme().toLower() == FScheme && url.host().toLower() == FHost &&
           EffectivePort(url) == FPort;
}

QString TPlatformOrigin::Text() const {
    QUrl url;
    url.setScheme(FScheme);
    url.setHost(FHost);
    if (FPort != EffectivePort(url))
        url.setPort(FPort);
    return url.toString();
}

// Only navigations that start on the platform are judged; from there, anything but http, https or
// exactly about:blank is refused.
bool TPlatformOrigin::RefusesNavigation(const QUrl& from, const QUrl& to) const {
    if (!Contains(from))
        return false;
    const QString scheme = to.scheme().toLower();
    return scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
           to != QUrl(QStringLiteral("about:blank"));
}

} // namespace vorax::shell
