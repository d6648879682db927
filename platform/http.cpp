/*
 * Turns Qt's asynchronous GET into a blocking call that returns one finished result. The reply's
 * signals and an overall deadline run inside a local event loop, the body is gathered under a cap
 * as it arrives, and success is judged only after the loop has ended.
 */
#include "platform/http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace veluma {

HttpResult httpGet(const QUrl& url, int timeoutMs, qint64 maxBytes) {
    HttpResult result;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        result.error = QStringLiteral("unsupported address");
        return result;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(3);
    QNetworkReply* reply = manager.get(request);

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool tooLarge = false;
    // The request's transfer time-out starts again whenever bytes move, so a slow trickle could
    // outlast it; this timer bounds the whole exchange.
    QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        // Asking for one byte past the limit tells a body of exactly maxBytes from a longer one:
        // with 65536 allowed and 65000 held, at most 537 more are read.
        result.body += reply->read(maxBytes + 1 - result.body.size());
        if (result.body.size() > maxBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    deadline.start(timeoutMs);
    // A reply that has already finished will not signal again, and the loop would then wait with
    // nothing to end it.
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();

    if (!tooLarge && result.body.size() <= maxBytes)
        result.body += reply->read(maxBytes + 1 - result.body.size());
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (result.body.size() > maxBytes) {
        tooLarge = true;
        result.body.truncate(maxBytes);
    }
    if (reply->error() == QNetworkReply::NoError && result.status == 200 && !tooLarge) {
        result.ok = true;
    } else {
        result.error = tooLarge ? QStringLiteral("reply too large") : reply->errorString();
    }
    reply->deleteLater();
    return result;
}

} // namespace veluma
