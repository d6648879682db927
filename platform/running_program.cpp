#include "platform/running_program.h"

#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>
#include <pwd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <utility>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QThread>
#include <QtEndian>

#include "platform/app_folders.h"
#include "platform/files.h"
#include "platform/trusted_paths.h"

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
// How long one attempt to connect waits, how long a start pauses before it
// looks again for a busy or ending owner, and after how long of waiting it
// says so.
constexpr int kConnectMs = 2000;
constexpr int kRetryMs = 50;
constexpr int kWaitSliceMs = 200;
constexpr qint64 kSayWaitingAfterMs = 10000;

// A folder that only this user can enter: a real folder (not a link) owned by
// the user, which no one else may read, write or pass through.
bool isPrivateFolder(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// Makes the folder closed to others when it is missing; true when it is then
// a private folder of this user.
bool makePrivateFolder(const QString& path) {
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST) return false;
    return isPrivateFolder(path);
}

// The user's cache folder: $XDG_CACHE_HOME when it is an absolute path, else
// ".cache" in the user's home.
QString userCacheFolder() {
    const QString cache = QString::fromLocal8Bit(qgetenv("XDG_CACHE_HOME"));
    if (QDir::isAbsolutePath(cache)) return QDir::cleanPath(cache);
    QString home = QString::fromLocal8Bit(qgetenv("HOME"));
    if (!QDir::isAbsolutePath(home)) {
        const passwd* user = ::getpwuid(::geteuid());
        home = user && user->pw_dir ? QFile::decodeName(user->pw_dir) : QString();
    }
    return QDir::isAbsolutePath(home) ? QDir::cleanPath(home + QStringLiteral("/.cache"))
                                      : QString();
}

// Holds the claim on a socket path while a start looks at it and, when no
// program answers, listens there: two starts at the same moment must not both
// become the owner. The kernel lets go of the lock when its holder ends, in
// whatever way it ends.
class ClaimLock {
  public:
    explicit ClaimLock(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                     0600)) {
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~ClaimLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    ClaimLock(const ClaimLock&) = delete;
    ClaimLock& operator=(const ClaimLock&) = delete;

  private:
    int fd_;
};

// What is found at a socket's path, looked at without following a link.
enum class AtPath { Nothing, OwnSocket, Foreign };

AtPath lookAt(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? AtPath::Nothing : AtPath::Foreign;
    if (S_ISSOCK(st.st_mode) && st.st_uid == ::geteuid()) return AtPath::OwnSocket;
    return AtPath::Foreign;
}

// The program at the other end of a connected socket: its process, when it
// runs as this user.
std::optional<qint64> peerOfThisUser(const QLocalSocket& socket) {
    struct ucred cred {};
    socklen_t size = sizeof cred;
    const int fd = int(socket.socketDescriptor());
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0) return {};
    if (size != sizeof cred || cred.uid != ::geteuid()) return {};
    return qint64(cred.pid);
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
    // start with the third, the state; the start time is the 22nd. A process
    // that has ended but whose parent has not yet collected it (a zombie, "Z",
    // or one being removed, "X") is not running.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0) return 0;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    const QByteArray state = fields.value(0);
    if (state.isEmpty() || state == "Z" || state == "X" || state == "x") return 0;
    bool ok = false;
    const qint64 started = fields.value(22 - 3).toLongLong(&ok);
    return ok ? started : 0;
}

StartStamp RunningProgram::thisStart() {
    return {startTimeOf(::getpid()), qint64(::getpid())};
}

void RunningProgram::announceStart(const QString& applicationFolder) {
    const QString path = socketPath(applicationFolder);
    const StartStamp started = thisStart();
    if (path.isEmpty() || !started.known()) return;
    const QString mark =
        markPrefix(path) + QStringLiteral("%1-%2").arg(started.time).arg(started.pid);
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

    // Else a folder closed to others in the user's own cache folder, where no
    // other user can make, take or remove a name: every start of the user
    // finds the same one, whatever others make or remove meanwhile. The
    // shared temporary folder is never used, as anyone may make a name there
    // first and remove it again later.
    const QString cache = userCacheFolder();
    if (cache.isEmpty() || !QDir().mkpath(cache) || !isTrustedPath(cache)) return QString();
    const QString own = childPath(cache, QStringLiteral("veluma-%1").arg(::geteuid()));
    return makePrivateFolder(own) ? own : QString();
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
    : QObject(parent), path_(socketPath(applicationFolder)), applicationFolder_(applicationFolder) {
    since_.start();
    if (!path_.isEmpty() && announcedMark().startsWith(markPrefix(path_)))
        mark_ = std::exchange(announcedMark(), QString());
    // Only a start that hands its documents over keeps its mark until then.
    const auto keepMarkWhileClient = qScopeGuard([this] {
        if (!client_) removeMark();
    });
    if (path_.isEmpty()) {
        qWarning("Veluma: no private folder for the socket of the running program; this start "
                 "runs on its own and later starts cannot hand it documents");
        runOnItsOwn();
        return;
    }
    claim();
}

void RunningProgram::claim() {
    for (;;) {
        bool onItsOwn = false;
        {
            const ClaimLock lock(path_ + QStringLiteral(".lock"));
            switch (lookAt(path_)) {
            case AtPath::Foreign:
                qWarning("Veluma: %s is not this user's socket; this start runs on its own",
                         qPrintable(path_));
                onItsOwn = true;
                break;
            case AtPath::OwnSocket: {
                auto probe = std::make_unique<QLocalSocket>();
                probe->connectToServer(path_);
                if (probe->waitForConnected(kConnectMs)) {
                    if (const std::optional<qint64> pid = peerOfThisUser(*probe)) {
                        owner_ = {startTimeOf(*pid), *pid};
                        client_ = std::move(probe);
                        return;
                    }
                    qWarning("Veluma: the program answering at %s is not this user's; this "
                             "start runs on its own",
                             qPrintable(path_));
                    onItsOwn = true;
                    break;
                }
                // Refused: nobody listens, the program that made the socket
                // ended without removing it (a crash). Anything else (all its
                // pending connections taken, the attempt timed out) means a
                // program runs there but is busy: it is asked again. A
                // program that still holds the application folder has not
                // ended, whatever its socket does.
                if (probe->error() == QLocalSocket::ConnectionRefusedError && !lastOwnerRuns() &&
                    holdApplicationFolder()) {
                    QLocalServer::removeServer(path_);
                    listen();
                    return;
                }
                break;
            }
            case AtPath::Nothing:
                // An owner that has stopped listening is quitting: its place
                // is taken only once it has ended. So is one that listens
                // where this start does not look (its runtime folder was
                // another): it still holds the application folder.
                if (!lastOwnerRuns() && holdApplicationFolder()) {
                    listen();
                    return;
                }
                break;
            }
        }
        // Waited for without the claim, which later starts take to look.
        if (onItsOwn) {
            runOnItsOwn();
            return;
        }
        sayWhenWaitingLong();
        QThread::msleep(kRetryMs);
    }
}

void RunningProgram::runOnItsOwn() {
    // No later start can reach this one; still none becomes a second program
    // on the application folder while another program holds it.
    while (!holdApplicationFolder()) {
        sayWhenWaitingLong();
        QThread::msleep(kRetryMs);
    }
}

bool RunningProgram::holdApplicationFolder() {
    if (folderHold_ >= 0) return true;
    const int fd = ::open(QFile::encodeName(applicationFolder_).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Not there yet (a first start, which makes it) or no folder: nothing
    // holds it.
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        folderHold_ = fd;
        return true;
    }
    // A file system that keeps no such locks holds nothing either.
    const bool heldElsewhere = errno == EWOULDBLOCK;
    ::close(fd);
    return !heldElsewhere;
}

void RunningProgram::listen() {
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

bool RunningProgram::lastOwnerRuns() const {
    return owner_.known() && startTimeOf(owner_.pid) == owner_.time;
}

void RunningProgram::sayWhenWaitingLong() {
    if (saidWaiting_ || since_.elapsed() < kSayWaitingAfterMs) return;
    saidWaiting_ = true;
    std::fputs("Veluma is running but has not taken the documents yet; this start keeps "
               "trying while it runs.\n",
               stderr);
}

RunningProgram::~RunningProgram() {
    stopListening();
    removeMark();
    if (folderHold_ >= 0) ::close(folderHold_);
}

void RunningProgram::removeMark() {
    if (!mark_.isEmpty()) ::unlink(QFile::encodeName(mark_).constData());
    mark_.clear();
}

bool RunningProgram::earlierStartPending(StartStamp before) {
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
        if (!(StartStamp{started, pid} < before) || handed_.contains(pid)) continue;
        // A start that ended without removing its mark (killed, whether or
        // not its parent has collected it yet), its number perhaps taken by
        // another process since, waits for nothing.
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
    StartStamp started;
    QList<QByteArray> parts = payload.split('\0');
    if (!parts.isEmpty() && parts.front().startsWith(kStartedPart)) {
        const QList<QByteArray> fields = parts.takeFirst().mid(kStartedPart.size()).split(' ');
        started = {fields.value(0).toLongLong(), fields.value(1).toLongLong()};
        handed_.insert(started.pid);
    }
    for (const QByteArray& part : parts)
        if (!part.isEmpty()) documents.append(pathFromBytes(part));
    emit documentsHandedOver(documents, started);
}

bool RunningProgram::handOver(const QStringList& documents) {
    // The owner no longer waits for this start once it has its documents, or
    // once this start has become the owner itself.
    const auto unmark = qScopeGuard([this] { removeMark(); });
    if (!client_) return false;
    const StartStamp started = thisStart();
    QByteArray payload = kStartedPart + QByteArray::number(started.time) + ' ' +
                         QByteArray::number(started.pid) + '\0';
    for (const QString& d : documents)
        payload += pathBytes(d) + '\0'; // a path's own bytes, UTF-8 or not
    if (quint32(payload.size()) > kMaxHandOver) return false;
    QByteArray head(4, '\0');
    qToBigEndian<quint32>(quint32(payload.size()), head.data());

    while (client_) {
        if (sendAndConfirm(head + payload)) return true;
        // The connection ended without an answer: the owner has ended or is
        // ending. This start hands over to the next owner, or becomes it.
        client_.reset();
        claim();
    }
    return false;
}

bool RunningProgram::sendAndConfirm(const QByteArray& message) {
    client_->write(message);
    // A busy owner (a long command, a stopped process) reads when it can;
    // the kernel holds what was sent until then.
    for (;;) {
        if (client_->bytesAvailable() >= 1) {
            char answer = 0;
            return client_->read(&answer, 1) == 1 && answer == kReceived;
        }
        if (client_->state() != QLocalSocket::ConnectedState) return false;
        if (client_->bytesToWrite() > 0)
            client_->waitForBytesWritten(kWaitSliceMs);
        else
            client_->waitForReadyRead(kWaitSliceMs);
        sayWhenWaitingLong();
    }
}

} // namespace veluma
