#include "platform/running_program.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QtEndian>

namespace veluma {

namespace {

// A hand-over is a 4-byte big-endian length and that many bytes of UTF-8
// paths, each ended by a NUL (which no path holds). The owner answers one byte.
constexpr char kReceived = 'K';
constexpr quint32 kMaxHandOver = 16 * 1024 * 1024;
// A socket path must fit the system's limit of about 108 bytes.
constexpr int kMaxSocketPath = 100;

bool isSocket(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
    return S_ISSOCK(st.st_mode);
}

} // namespace

QString RunningProgram::socketPath(const QString& applicationFolder) {
    const QByteArray key = QDir::cleanPath(QDir(applicationFolder).absolutePath()).toUtf8();
    const QString name =
        QStringLiteral("veluma-%1-%2")
            .arg(::getuid())
            .arg(QString::fromLatin1(
                QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16)));
    // The user's private runtime folder when there is one, else the temporary folder.
    const QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) {
        const QString path = QDir(runtime).absoluteFilePath(name);
        if (path.toUtf8().size() <= kMaxSocketPath) return path;
    }
    return QDir(QDir::tempPath()).absoluteFilePath(name);
}

RunningProgram::RunningProgram(const QString& applicationFolder, QObject* parent)
    : QObject(parent), path_(socketPath(applicationFolder)) {
    // Two starts at the same moment must not both become the owner.
    QLockFile claim(path_ + QStringLiteral(".lock"));
    claim.tryLock(5000);

    auto probe = std::make_unique<QLocalSocket>();
    probe->connectToServer(path_);
    if (probe->waitForConnected(2000)) {
        client_ = std::move(probe);
        return;
    }

    // Nobody answers: no program runs, or one ended without removing its socket.
    if (isSocket(path_)) QLocalServer::removeServer(path_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path_)) {
        qWarning("Veluma: later starts cannot hand over documents (%s)",
                 qPrintable(server_->errorString()));
        return;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this,
                    [this, socket] { readHandOver(socket); });
            readHandOver(socket);
        }
    });
}

RunningProgram::~RunningProgram() {
    stopListening();
}

void RunningProgram::stopListening() {
    if (server_) server_->close(); // removes the socket
}

void RunningProgram::readHandOver(QLocalSocket* socket) {
    if (socket->property("veluma_done").toBool() || socket->bytesAvailable() < 4) return;
    const QByteArray head = socket->peek(4);
    const quint32 size = qFromBigEndian<quint32>(head.constData());
    if (size > kMaxHandOver) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < qint64(4 + size)) return;
    socket->read(4);
    const QByteArray payload = socket->read(size);
    socket->setProperty("veluma_done", true);
    socket->write(&kReceived, 1);
    socket->flush();
    socket->disconnectFromServer();

    QStringList documents;
    for (const QByteArray& part : payload.split('\0'))
        if (!part.isEmpty()) documents.append(QString::fromUtf8(part));
    emit documentsHandedOver(documents);
}

bool RunningProgram::handOver(const QStringList& documents, int timeoutMs) {
    if (!client_) return false;
    QByteArray payload;
    for (const QString& d : documents)
        payload += d.toUtf8() + '\0';
    if (quint32(payload.size()) > kMaxHandOver) return false;
    QByteArray head(4, '\0');
    qToBigEndian<quint32>(quint32(payload.size()), head.data());

    const QDeadlineTimer deadline(timeoutMs);
    client_->write(head + payload);
    while (client_->bytesToWrite() > 0)
        if (!client_->waitForBytesWritten(int(deadline.remainingTime()))) return false;
    while (client_->bytesAvailable() < 1)
        if (!client_->waitForReadyRead(int(deadline.remainingTime()))) return false;
    char answer = 0;
    return client_->read(&answer, 1) == 1 && answer == kReceived;
}

} // namespace veluma
