#include "platform/running_program.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <utility>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QScopeGuard>
#include <QtEndian>

#include "platform/app_folders.h"
#include "platform/files.h"

namespace veluma {

namespace {

// A hand-over is a 4-byte big-endian length and that many bytes of UTF-8
// parts, each ended by a NUL (which no path holds): first "started <start
// time> <process id>", then the documents' absolute paths. The owner answers
// one byte.
constexpr char kReceived = 'K';
const QByteArray kStartedPart = QByteArrayLiteral("started ");
constexpr quint32 kMaxHandOver = 16 * 1024 * 1024;
// A socket path must fit the system's limit of about 108 bytes.
constexpr int kMaxSocketPath = 100;

// A folder that only this user can enter: a real folder (not a link) owned by
// the user, which no one else may read, write or pass through.
bool isPrivateFolder(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// What is found at a socket's path, looked at without following a link.
enum class AtPath { Nothing, OwnSocket, Foreign };

AtPath lookAt(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? AtPath::Nothing : AtPath::Foreign;
    if (S_ISSOCK(st.st_mode) && st.st_uid == ::geteuid()) return AtPath::OwnSocket;
    return AtPath::Foreign;
}

// Whether the program at the other end of a connected socket runs as this user.
bool peerIsThisUser(const QLocalSocket& socket) {
    struct ucred cred {};
    socklen_t size = sizeof cred;
    const int fd = int(socket.socketDescriptor());
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0) return false;
    return size == sizeof cred && cred.uid == ::geteuid();
}

// The mark of this start, made by announceStart before the program object
// exists; the object takes it over.
QString& announcedMark() {
    static QString mark;
    return mark;
}

// Marks of the starts of the folder whose socket is at socketPath are named
// "<socket name>.start-<start time>-<process id>", beside the socket.
QString markPrefix(const QString& socketPath) {
    return socketPath + QStringLiteral(".start-");
}

} // namespace

qint64 RunningProgram::startTimeOf(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray line = stat.readAll();
    // The command name, in parentheses, may hold blanks: the fields after it
    // start with the third, the state; the start time is the 22nd.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0) return 0;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    bool ok = false;
    const qint64 started = fields.value(22 - 3).toLongLong(&ok);
    return ok ? started : 0;
}

void RunningProgram::announceStart(const QString& applicationFolder) {
    const QString path = socketPath(applicationFolder);
    const qint64 started = startTimeOf(::getpid());
    if (path.isEmpty() || started <= 0) return;
    const QString mark =
        markPrefix(path) + QStringLiteral("%1-%2").arg(started).arg(qint64(::getpid()));
    const int fd = ::open(QFile::encodeName(mark).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return;
    ::close(fd);
    announcedMark() = mark;
}

QString RunningProgram::socketFolder() {
    // The user's private runtime folder, when it is private.
    const QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    if (QDir::isAbsolutePath(runtime) && isPrivateFolder(runtime)) return QDir::cleanPath(runtime);

    // Else a folder of the user's own in the temporary folder, made closed to
    // others. One that another user made, or that others can enter, is not used.
    const QString folder =
        QDir(QDir::tempPath()).absoluteFilePath(QStringLiteral("veluma-%1").arg(::geteuid()));
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    return isPrivateFolder(folder) ? folder : QString();
}

QString RunningProgram::socketName(const QString& applicationFolder) {
    const QByteArray key = QDir::cleanPath(QDir(applicationFolder).absolutePath()).toUtf8();
    return QStringLiteral("veluma-%1-%2")
        .arg(::geteuid())
        .arg(QString::fromLatin1(
            QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16)));
}

QString RunningProgram::socketPath(const QString& applicationFolder) {
    const QString folder = socketFolder();
    if (folder.isEmpty()) return QString();
    const QString path = childPath(folder, socketName(applicationFolder));
    return path.toUtf8().size() <= kMaxSocketPath ? path : QString();
}

RunningProgram::RunningProgram(const QString& applicationFolder, QObject* parent)
    : QObject(parent), path_(socketPath(applicationFolder)) {
    if (!path_.isEmpty() && announcedMark().startsWith(markPrefix(path_)))
        mark_ = std::exchange(announcedMark(), QString());
    // Only a start that hands its documents over keeps its mark until then.
    const auto keepMarkWhileClient = qScopeGuard([this] {
        if (!client_) removeMark();
    });
    if (path_.isEmpty()) {
        qWarning("Veluma: no private folder for the socket of the running program; this start "
                 "runs on its own and later starts cannot hand it documents");
        return;
    }
    // Two starts at the same moment must not both become the owner.
    QLockFile claim(path_ + QStringLiteral(".lock"));
    claim.tryLock(5000);

    switch (lookAt(path_)) {
    case AtPath::Foreign:
        qWarning("Veluma: %s is not this user's socket; this start runs on its own",
                 qPrintable(path_));
        return;
    case AtPath::OwnSocket: {
        auto probe = std::make_unique<QLocalSocket>();
        probe->connectToServer(path_);
        if (probe->waitForConnected(2000)) {
            if (peerIsThisUser(*probe)) {
                client_ = std::move(probe);
                return;
            }
            qWarning("Veluma: the program answering at %s is not this user's; this start runs "
                     "on its own",
                     qPrintable(path_));
            return;
        }
        // Nobody answers: a program ended without removing its socket.
        QLocalServer::removeServer(path_);
        break;
    }
    case AtPath::Nothing:
        break;
    }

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
    removeMark();
}

void RunningProgram::removeMark() {
    if (!mark_.isEmpty()) ::unlink(QFile::encodeName(mark_).constData());
    mark_.clear();
}

bool RunningProgram::earlierStartPending(qint64 before) {
    if (!server_ || !server_->isListening()) return false;
    const QFileInfo socket(path_);
    const QString prefix = socket.fileName() + QStringLiteral(".start-");
    const QDir folder(socket.absolutePath());
    for (const QString& name : folder.entryList({prefix + QLatin1Char('*')}, QDir::Files)) {
        const QStringList parts = name.mid(prefix.size()).split(QLatin1Char('-'));
        bool timeOk = false, pidOk = false;
        const qint64 started = parts.value(0).toLongLong(&timeOk);
        const qint64 pid = parts.value(1).toLongLong(&pidOk);
        if (parts.size() != 2 || !timeOk || !pidOk || pid == ::getpid()) continue;
        if (started >= before || handed_.contains(pid)) continue;
        // A start that ended without removing its mark, its number perhaps
        // taken by another process since, waits for nothing.
        if (startTimeOf(pid) != started) {
            ::unlink(QFile::encodeName(folder.filePath(name)).constData());
            continue;
        }
        return true;
    }
    return false;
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
    qint64 started = 0;
    QList<QByteArray> parts = payload.split('\0');
    if (!parts.isEmpty() && parts.front().startsWith(kStartedPart)) {
        const QList<QByteArray> fields = parts.takeFirst().mid(kStartedPart.size()).split(' ');
        started = fields.value(0).toLongLong();
        handed_.insert(fields.value(1).toLongLong());
    }
    for (const QByteArray& part : parts)
        if (!part.isEmpty()) documents.append(pathFromBytes(part));
    emit documentsHandedOver(documents, started);
}

bool RunningProgram::handOver(const QStringList& documents, int timeoutMs) {
    if (!client_) return false;
    // The owner no longer waits for this start once it has answered or not.
    const auto unmark = qScopeGuard([this] { removeMark(); });
    QByteArray payload = kStartedPart + QByteArray::number(startTimeOf(::getpid())) + ' ' +
                         QByteArray::number(qint64(::getpid())) + '\0';
    for (const QString& d : documents)
        payload += pathBytes(d) + '\0'; // a path's own bytes, UTF-8 or not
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
