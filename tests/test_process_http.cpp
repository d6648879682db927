/*
 * Runs real programs and fetches over the loopback interface to check how runProcess and httpGet
 * report success, failure and time-outs. The HTTP tests talk to a small server in the test's own
 * thread, whose handlers run when that thread processes events, as it must while httpGet waits.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "platform/http.h"
#include "platform/process.h"

using namespace veluma;

TEST(Process, ArgumentsReachTheProgramUnchanged) {
    // If a shell read this argument, it would split at the semicolon and run touch, so the absent
    // file is checked as well as the echoed text.
    const QString tricky = "a b;$(touch /tmp/veluma_never)\"'`";
    const ProcessResult r = runProcess("/bin/echo", {tricky}, 5000);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(QString::fromUtf8(r.standardOutput).trimmed(), tricky);
    EXPECT_FALSE(QFile::exists("/tmp/veluma_never"));
}

TEST(Process, MissingProgramAndTimeOut) {
    EXPECT_FALSE(runProcess("/no/such/program", {}, 2000).started);
    const ProcessResult slow = runProcess("/bin/sleep", {"5"}, 200);
    EXPECT_TRUE(slow.timedOut);
    EXPECT_FALSE(slow.ok());
}

namespace {
// A one-connection server on 127.0.0.1 that answers with reply, or never answers.
class OneShotServer : public QObject {
  public:
    explicit OneShotServer(QByteArray reply) : reply_(std::move(reply)) {
        // Port 0 lets the system pick a free port, which url() then reads back from the server.
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* s = server_.nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [this, s] {
                s->readAll();
                if (reply_.isEmpty()) return; // silent server
                s->write(reply_);
                // Qt closes the connection after the pending bytes are written, so the reply is
                // not cut short.
                s->disconnectFromHost();
            });
        });
    }
    QUrl url(const QString& path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }

  private:
    QTcpServer server_;
    QByteArray reply_;
};
} // namespace

TEST(Http, FetchesASmallText) {
    OneShotServer server("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\n2.1.3");
    const HttpResult r = httpGet(server.url("/version/ver.txt"), 3000);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.body, "2.1.3");
}

TEST(Http, SilentServerEndsWithinTheTimeOut) {
    OneShotServer server("");
    QElapsedTimer t;
    t.start();
    // The wait is 500 ms; the bound of 3000 leaves room for a slow machine.
    const HttpResult r = httpGet(server.url("/"), 500);
    EXPECT_FALSE(r.ok);
    EXPECT_LT(t.elapsed(), 3000);
}

TEST(Http, ErrorsAndOversizeReplies) {
    OneShotServer notFound(
        "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    EXPECT_FALSE(httpGet(notFound.url("/"), 3000).ok);
    const QByteArray big(100000, 'x');
    OneShotServer huge("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\nConnection: close\r\n\r\n" +
                       big);
    // The third argument caps the body at 1000 bytes, against the 100000 on offer.
    const HttpResult r = httpGet(huge.url("/"), 3000, 1000);
    EXPECT_FALSE(r.ok);
    EXPECT_LE(r.body.size(), 1000);
    EXPECT_FALSE(httpGet(QUrl("file:///etc/passwd"), 1000).ok);
}
