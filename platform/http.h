#pragma once
// One HTTP GET with a time-out and a size limit, for small text files.

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace veluma {

struct HttpResult {
    bool ok = false; // a complete reply with status 200
    int status = 0;
    QByteArray body; // at most the size limit
    QString error;
};

// Only http and https addresses are fetched. Waits in a local event loop that
// takes no user input, so no second command can start meanwhile.
HttpResult httpGet(const QUrl& url, int timeoutMs, qint64 maxBytes = 64 * 1024);

} // namespace veluma
