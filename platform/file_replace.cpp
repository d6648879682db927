#include "platform/file_replace.h"

#include <algorithm>
#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QSet>

namespace veluma {

namespace {

constexpr char kMarker[] = ".veluma-save-";
constexpr int kMarkerLength = sizeof(kMarker) - 1;
constexpr int kLetters = 6;
// The longest file name the system takes, in bytes.
constexpr int kNameMax = 255;
// Writes are handed to the system in pieces of this size.
constexpr qsizetype kHeldMax = 64 * 1024;

// The copies that writes of this run are still using: a later save of the same
// file, or a listing of the folder, must leave them alone.
QMutex g_liveMutex;
QSet<QString>& liveCopies() {
    static QSet<QString> copies;
    return copies;
}

// The part of a copy's name that names its file: the whole file name, or as
// much of it as leaves room for the dot, the marker and the letters.
QByteArray copyStem(const QString& fileName) {
    QString stem = fileName;
    while (!stem.isEmpty() &&
           QFile::encodeName(stem).size() > kNameMax - 1 - kMarkerLength - kLetters)
        stem.chop(stem.size() >= 2 && stem.at(stem.size() - 1).isLowSurrogate() ? 2 : 1);
    return QFile::encodeName(stem);
}

bool isCopyLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The stem of a copy's name, or an empty text when name is no copy's name.
QByteArray stemOfCopyName(const QByteArray& name) {
    const qsizetype tail = kMarkerLength + kLetters;
    if (name.size() < 2 + tail || name.front() != '.') return {};
    if (name.mid(name.size() - tail, kMarkerLength) != kMarker) return {};
    for (qsizetype i = name.size() - kLetters; i < name.size(); ++i)
        if (!isCopyLetter(name[i])) return {};
    return name.mid(1, name.size() - 1 - tail);
}

bool isRegularFile(const QByteArray& path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// Removes the copies in folder whose stem is stem (every copy for an empty
// stem) that no write of this run uses; a folder that is a link is entered
// only when throughLink. Returns the number removed.
int removeCopies(const QString& folder, const QByteArray& stem, bool throughLink) {
    const QFileInfo info(folder);
    if ((info.isSymLink() && !throughLink) || !info.isDir()) return 0;
    const QByteArray dirName = QFile::encodeName(info.absoluteFilePath());
    DIR* dir = ::opendir(dirName.constData());
    if (!dir) return 0;
    QList<QByteArray> names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        const QByteArray of = stemOfCopyName(name);
        if (!of.isEmpty() && (stem.isEmpty() || of == stem)) names << name;
    }
    ::closedir(dir);
    // A copy is made and marked as in use under the same lock, so one that a
    // write of this run has just made is never taken for a stray one.
    QMutexLocker lock(&g_liveMutex);
    int removed = 0;
    for (const QByteArray& name : names) {
        const QByteArray path = dirName + '/' + name;
        if (isRegularFile(path) && !liveCopies().contains(QFile::decodeName(path)) &&
            ::unlink(path.constData()) == 0)
            ++removed;
    }
    return removed;
}

QMutex g_hookMutex;
std::function<void(const QString&)>& syncHook() {
    static std::function<void(const QString&)> hook;
    return hook;
}

QString randomLetters() {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString letters;
    for (int i = 0; i < kLetters; ++i)
        letters += QLatin1Char(kAlphabet[QRandomGenerator::system()->bounded(62)]);
    return letters;
}

} // namespace

ReplacingFile::ReplacingFile(const QString& target) : target_(target) {
    const QFileInfo info(target);
    if (info.isSymLink()) {
        const QString real = info.canonicalFilePath();
        if (!real.isEmpty()) target_ = real;
    }
}

ReplacingFile::~ReplacingFile() {
    discard();
}

bool ReplacingFile::open(OpenMode mode) {
    if (isOpen()) return false;
    failed_ = false;
    reason_.clear();
    if ((mode & ReadWrite) != WriteOnly || (mode & Append)) {
        reason_ = QStringLiteral("The file can only be written whole.");
        return false;
    }
    const QFileInfo info(target_);
    if (info.isDir()) {
        reason_ = QStringLiteral("A folder of that name is in the way.");
        return false;
    }
    const QString folder = info.absolutePath();
    const QByteArray stem = copyStem(info.fileName());
    if (stem.isEmpty()) {
        reason_ = QStringLiteral("The file has no name.");
        return false;
    }
    // Copies left by an earlier save of this file that was killed before its
    // rename, in the folder the file is written to, however it is reached.
    removeCopies(folder, stem, true);

    struct stat st {};
    const QByteArray targetName = QFile::encodeName(info.absoluteFilePath());
    const bool existed = ::stat(targetName.constData(), &st) == 0 && S_ISREG(st.st_mode);
    {
        QMutexLocker lock(&g_liveMutex);
        for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
            const QString copy = folder + QStringLiteral("/.") + QFile::decodeName(stem) +
                                 QLatin1String(kMarker) + randomLetters();
            fd_ = ::open(QFile::encodeName(copy).constData(),
                         O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0) {
                copy_ = copy;
                liveCopies().insert(copy_);
            } else if (errno != EEXIST) {
                fail(errno);
                return false;
            }
        }
    }
    if (fd_ < 0) {
        reason_ = QStringLiteral("No free name for the temporary copy.");
        return false;
    }
    // The new file keeps the old one's permissions.
    if (existed) ::fchmod(fd_, st.st_mode & 07777);
    held_.clear();
    heldAt_ = 0;
    synced_ = false;
    return QIODevice::open(WriteOnly | Unbuffered);
}

qint64 ReplacingFile::readData(char*, qint64) {
    return -1;
}

qint64 ReplacingFile::writeData(const char* data, qint64 size) {
    if (failed_ || fd_ < 0) return -1;
    if (!held_.isEmpty() && heldAt_ + held_.size() != pos() && !drain()) return -1;
    if (held_.isEmpty()) heldAt_ = pos();
    held_.append(data, size);
    if (held_.size() >= kHeldMax && !drain()) return -1;
    return size;
}

bool ReplacingFile::seek(qint64 pos) {
    if (failed_ || !drain()) return false;
    return QIODevice::seek(pos);
}

qint64 ReplacingFile::size() const {
    struct stat st {};
    const qint64 onDisk = fd_ >= 0 && ::fstat(fd_, &st) == 0 ? st.st_size : 0;
    return std::max(onDisk, held_.isEmpty() ? 0 : heldAt_ + held_.size());
}

bool ReplacingFile::drain() {
    if (failed_) return false;
    qsizetype done = 0;
    while (done < held_.size()) {
        const ssize_t n =
            ::pwrite(fd_, held_.constData() + done, static_cast<size_t>(held_.size() - done),
                     static_cast<off_t>(heldAt_ + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            fail(errno);
            return false;
        }
        if (n == 0) {
            fail(QStringLiteral("Only part of the file could be written; the disk may be full."));
            return false;
        }
        done += n;
    }
    heldAt_ += held_.size();
    held_.clear();
    return true;
}

bool ReplacingFile::syncCopy() {
    if (synced_) return true;
    if (!isOpen() || fd_ < 0) {
        if (reason_.isEmpty()) reason_ = QStringLiteral("The file was not open for writing.");
        return false;
    }
    drain();
    if (!failed_) {
        std::function<void(const QString&)> hook;
        {
            QMutexLocker lock(&g_hookMutex);
            hook = syncHook();
        }
        if (hook) hook(copy_);
    }
    // The system may take the bytes and find out only now that the disk has
    // no room for them; a file system that cannot sync says so with EINVAL.
    if (!failed_ && ::fsync(fd_) != 0 && errno != EINVAL && errno != ENOTSUP && errno != ENOSYS)
        fail(errno);
    if (::close(fd_) != 0 && errno != EINTR && !failed_) fail(errno);
    fd_ = -1;
    if (failed_) {
        discard();
        return false;
    }
    synced_ = true;
    return true;
}

bool ReplacingFile::commit() {
    if (!syncCopy()) return false;
    if (::rename(QFile::encodeName(copy_).constData(), QFile::encodeName(target_).constData()) !=
        0) {
        fail(errno);
        discard();
        return false;
    }
    {
        QMutexLocker lock(&g_liveMutex);
        liveCopies().remove(copy_);
    }
    copy_.clear();
    QIODevice::close();
    return true;
}

void ReplacingFile::cancelWriting() {
    discard();
}

void ReplacingFile::close() {
    discard();
}

void ReplacingFile::fail(const QString& reason) {
    if (failed_) return;
    failed_ = true;
    reason_ = reason;
    setErrorString(reason);
}

void ReplacingFile::fail(int error) {
    fail(qt_error_string(error));
}

void ReplacingFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!copy_.isEmpty()) {
        ::unlink(QFile::encodeName(copy_).constData());
        QMutexLocker lock(&g_liveMutex);
        liveCopies().remove(copy_);
    }
    copy_.clear();
    held_.clear();
    synced_ = false;
    if (isOpen()) QIODevice::close();
}

bool replaceFileWith(const QString& target, const std::function<bool(QIODevice&)>& write,
                     QString* why) {
    ReplacingFile file(target);
    bool ok = file.open();
    if (ok && !write(file)) {
        if (file.failureReason().isEmpty()) {
            file.cancelWriting();
            if (why) *why = QStringLiteral("The content could not be made.");
            return false;
        }
        ok = false;
    }
    ok = ok && file.commit();
    if (!ok && why) *why = file.failureReason();
    return ok;
}

bool replaceFileWith(const QString& target, const QByteArray& bytes, QString* why) {
    return replaceFileWith(
        target, [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); }, why);
}

void setSyncHookForTesting(std::function<void(const QString& copy)> hook) {
    QMutexLocker lock(&g_hookMutex);
    syncHook() = std::move(hook);
}

bool isStraySaveCopy(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile()) return false;
    return !stemOfCopyName(QFile::encodeName(info.fileName())).isEmpty();
}

int removeStraySaveCopies(const QString& folder) {
    return removeCopies(folder, {}, false);
}

} // namespace veluma
