/*
 * Reduces version parts or a server's reply to one integer for comparing, and builds the check's
 * URLs, which both start from the address versionServer() settles on.
 */
#include "prefs/version_number.h"

#include "app/version.h"

namespace veluma {

int runningVersionNumber(int major, int minor, int bug) {
    return major * 100 + minor * 10 + bug;
}

int remoteVersionNumber(const QString& reply) {
    // Positions count from 1, so "2.4.1" gives 2 * 100 + 4 * 10 + 1 = 241.
    auto digitAt = [&](int position) {
        if (position > reply.size()) return 0;
        const ushort c = reply[position - 1].unicode();
        return c >= '0' && c <= '9' ? c - '0' : 0;
    };
    return digitAt(1) * 100 + digitAt(3) * 10 + digitAt(5);
}

QString shownReply(const QByteArray& body, int maxChars) {
    return QString::fromUtf8(body).left(maxChars);
}

QString versionServer(const QString& setting) {
    const QUrl url(setting.trimmed());
    const QString scheme = url.scheme().toLower();
    // A bare host name without a scheme parses as a path with an empty host, so it fails this
    // test.
    if (url.isValid() && !url.host().isEmpty() &&
        (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        return setting.trimmed();
    return QStringLiteral("http://") + QString::fromLatin1(kMakerHost);
}

// Keeps the scheme, host and port of the chosen address, but replaces its path and drops its query
// and fragment.
static QUrl onServer(const QString& server, const QString& path) {
    QUrl url(versionServer(server));
    url.setPath(path);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

QUrl versionFileUrl(const QString& server) {
    return onServer(server, QStringLiteral("/version/ver.txt"));
}

QUrl downloadPageUrl(const QString& server) {
    return onServer(server, QStringLiteral("/"));
}

} // namespace veluma
