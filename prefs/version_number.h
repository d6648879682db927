#pragma once
// The version numbers the online check compares, and the addresses it uses.

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace veluma {

// major * 100 + minor * 10 + bug; components of 10 or more are not carried.
int runningVersionNumber(int major, int minor, int bug);

// The digits at character positions 1, 3 and 5 of the version text, as
// hundreds, tens and units; any other character or a missing one counts as 0.
int remoteVersionNumber(const QString& reply);

// The reply as the user may see it: plain text, at most maxChars characters.
QString shownReply(const QByteArray& body, int maxChars = 200);

// The server address of the check: the setting "Version_Server" when it holds
// an http or https address, else the maker's site.
QString versionServer(const QString& setting);

// The version file and the download page on that server.
QUrl versionFileUrl(const QString& server);
QUrl downloadPageUrl(const QString& server);

} // namespace veluma
