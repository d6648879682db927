/*
 * Turns raw file-name bytes into QString paths and back, lists folders, opens regular files and
 * decides a file's type from its name and first bytes. Bytes that are not UTF-8 travel inside a
 * path as single UTF-16 units, which pathFromBytes writes and pathBytes turns back before a system
 * call. A folder listing keeps the names that survive a round trip through QFile apart from those
 * that do not; for the latter, lookAt gathers kind and content through the folder's descriptor.
 * Type questions go to one shared table of rows, so rows must be registered before typeOf or
 * matchesFilter can give a registered name.
 */
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "platform/app_folders.h"

namespace veluma {

namespace {
// The table is built at the first call, so rows can be registered at any point of startup. Order
// counts: lookups take the first row that fits.
QList<FileTypeRow>& registry() {
    static QList<FileTypeRow> rows;
    return rows;
}

// Gives an empty array when the file cannot be opened as a regular file, which the type tests then
// treat as unknown content.
QByteArray head(const QString& path, int bytes) {
    QFile f(path);
    if (!openRegularFile(f)) return {};
    return f.read(bytes);
}

// One zero byte within the bytes read rules text out; no encoding is checked.
bool looksLikeText(const QByteArray& b) {
    if (b.isEmpty()) return false;
    return !b.contains('\0');
}

// Fills in what entry is at name, relative to the folder dirFd (or a whole
// path with AT_FDCWD): its kind and, for a regular file, its first bytes.
// False when nothing is there.
bool lookAt(int dirFd, const char* name, UnopenableName& entry) {
    struct stat st {};
    // Links are followed first. A link that leads nowhere fails here but is still found by the
    // second look, so the result is true while the kind and head stay as the caller set them.
    if (::fstatat(dirFd, name, &st, 0) != 0)
        return ::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0;
    entry.folder = S_ISDIR(st.st_mode);
    entry.regularFile = S_ISREG(st.st_mode);
    if (!entry.regularFile) return true;
    // Opened without waiting and checked again below, because the name may by now lead to
    // something else, such as a pipe. A file that cannot be read still counts as there, with an
    // empty head.
    const int fd = ::openat(dirFd, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd >= 0) {
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            char head[512];
            const ssize_t n = ::read(fd, head, sizeof head);
            if (n > 0) entry.head = QByteArray(head, n);
        }
        ::close(fd);
    }
    return true;
}

bool isUtf8(const QByteArray& bytes) {
    // Stateless makes a sequence cut off at the end an error instead of something kept for a next
    // call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works only when its result is turned into a string, so s is needed although
    // nothing reads it; without it hasError would have nothing to report.
    const QString s = utf8(bytes);
    return !utf8.hasError();
}

// Byte 0xE9 is held as the unit 0xDCE9. Only 0x80 to 0xFF are held this way, as bytes below 0x80
// are plain ASCII.
constexpr char16_t kHeldByte = 0xDC00;

bool holdsBytes(QStringView part) {
    for (QChar c : part)
        if (c.unicode() >= kHeldByte + 0x80 && c.unicode() <= kHeldByte + 0xFF) return true;
    return false;
}

// The bytes of one part of a path that holds bytes.
QByteArray heldBytes(QStringView part) {
    QByteArray out;
    out.reserve(part.size());
    for (QChar c : part) {
        const char16_t u = c.unicode();
        if (u >= kHeldByte + 0x80 && u <= kHeldByte + 0xFF)
            out += char(u - kHeldByte);
        else
            out += QStringView(&c, 1).toUtf8();
    }
    return out;
}

} // namespace

// Works part by part, so one damaged name leaves the other folders of the path readable. Within a
// damaged part each byte from 0x80 up is held, even those that form a whole character: C3 A9 FF
// becomes DCC3 DCA9 DCFF.
QString pathFromBytes(const QByteArray& bytes) {
    if (isUtf8(bytes)) return QString::fromUtf8(bytes);
    QString path;
    const QList<QByteArray> parts = bytes.split('/');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) path += QLatin1Char('/');
        const QByteArray& part = parts[i];
        if (isUtf8(part)) {
            path += QString::fromUtf8(part);
            continue;
        }
        for (char c : part) {
            const unsigned char u = static_cast<unsigned char>(c);
            path += u < 0x80 ? QChar(u) : QChar(char16_t(kHeldByte + u));
        }
    }
    return path;
}

// The way back from pathFromBytes: DCE9 becomes the byte E9 again. Paths without held bytes take
// Qt's usual encoding.
QByteArray pathBytes(const QString& path) {
    if (!holdsBytes(path)) return QFile::encodeName(path);
    QByteArray bytes;
    const QList<QStringView> parts = QStringView(path).split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) bytes += '/';
        bytes += holdsBytes(parts[i]) ? heldBytes(parts[i]) : parts[i].toUtf8();
    }
    return bytes;
}

bool pathNotUtf8(const QString& path) {
    return holdsBytes(path);
}

// For display only: a held E9 is shown as the Latin-1 letter é, and the result no longer leads to
// the file.
QString shownPath(const QString& path) {
    if (!holdsBytes(path)) return path;
    QString shown;
    const QList<QStringView> parts = QStringView(path).split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) shown += QLatin1Char('/');
        if (holdsBytes(parts[i]))
            shown += QString::fromLatin1(heldBytes(parts[i]));
        else
            shown += parts[i];
    }
    return shown;
}

// entry is written only on success and may be null when just the existence matters.
bool lookAtPathNotUtf8(const QString& path, UnopenableName* entry) {
    UnopenableName found;
    found.shown = shownPath(path).section(QLatin1Char('/'), -1);
    if (!lookAt(AT_FDCWD, pathBytes(path).constData(), found)) return false;
    if (entry) *entry = found;
    return true;
}

QString pathFromArgument(const char* argument) {
    QByteArray bytes(argument);
    if (bytes.startsWith('/')) return pathFromBytes(bytes);
    // A relative path is made absolute here, in bytes, when it or the folder
    // is not UTF-8: the program's own way would spoil the bytes.
    QByteArray folder;
    // With a null buffer getcwd allocates the result itself, hence the free.
    if (char* cwd = ::getcwd(nullptr, 0)) {
        folder = cwd;
        std::free(cwd);
    }
    // When both are UTF-8, or the current folder is unknown, a relative argument stays relative.
    // Otherwise "a" in a folder whose name holds the byte E9 becomes that folder's bytes, a slash
    // and "a".
    if (folder.isEmpty() || (isUtf8(bytes) && isUtf8(folder))) return pathFromBytes(bytes);
    if (!folder.endsWith('/')) folder += '/';
    return pathFromBytes(folder + bytes);
}

// A folder that cannot be opened gives the same empty listing as an empty one;
// folderListingProblem tells the two apart.
FolderListing listFolder(const QString& folder) {
    FolderListing listing;
    const QString base = QDir(folder).absolutePath();
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) return listing;
    QStringList names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray bytes(entry->d_name);
        if (bytes == "." || bytes == "..") continue;
        const QString name = QFile::decodeName(bytes);
        // A name that does not come back as the same bytes cannot be opened
        // by any path the program makes.
        if (QFile::encodeName(name) == bytes) {
            names << name;
            continue;
        }
        UnopenableName odd;
        odd.shown = QString::fromLatin1(bytes);
        // Looked up by its raw bytes relative to the open folder, since no QString path leads to
        // it. If it has vanished meanwhile, it is still listed by name alone.
        lookAt(::dirfd(dir), entry->d_name, odd);
        listing.unopenable << odd;
    }
    ::closedir(dir);
    // readdir promises no order. This one goes by UTF-16 value, so "B" comes before "a".
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b) < 0; });
    listing.children.reserve(names.size());
    for (const QString& n : names)
        listing.children << childPath(base, n);
    std::sort(listing.unopenable.begin(), listing.unopenable.end(),
              [](const UnopenableName& a, const UnopenableName& b) {
                  return a.shown.compare(b.shown) < 0;
              });
    return listing;
}

QStringList sortedChildren(const QString& folder) {
    return listFolder(folder).children;
}

// An empty text means the folder can be opened.
QString folderListingProblem(const QString& folder) {
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (dir) {
        ::closedir(dir);
        return {};
    }
    // Kept at once, before a later call can change errno.
    const int error = errno;
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("You Have No Permission To Read It.");
    case ENOENT:
        return QStringLiteral("It Could Not Be Found.");
    default:
        return QStringLiteral("It Cannot Be Read (") +
               QString::fromLocal8Bit(std::strerror(error)) + QStringLiteral(").");
    }
}

// A pipe opened in the ordinary way could wait for a writer without end. The non-blocking flag is
// only for the open and is taken off again once the descriptor proves to be a regular file.
bool openRegularFile(QFile& file) {
    if (file.isOpen() || !QFileInfo(file.fileName()).isFile()) return false;
    // The item can change between the look and the open: it is opened without
    // waiting and looked at again through the open descriptor.
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // From a successful open on, file owns the descriptor and closes it; after a failed one it
    // must be closed here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

// Shortens a name over the byte limit and keeps its ending. The hash of whole keeps names apart
// that share a long beginning; with the ending ".png" the tail is a tilde, eight hex digits and
// ".png", 13 bytes.
QString fittedFileName(const QString& name, const QString& ending, const QString& whole) {
    if (QFile::encodeName(name).size() <= kMaxFileNameBytes) return name;
    const QString tail =
        QLatin1Char('~') +
        QString::fromLatin1(
            QCryptographicHash::hash(whole.toUtf8(), QCryptographicHash::Sha1).toHex().left(8)) +
        ending;
    // Counts on name ending in ending: that many characters are taken off unchecked.
    QString cut = name.left(name.size() - ending.size());
    // Measured anew in encoded bytes after each cut, because one character can take several.
    while (!cut.isEmpty() && QFile::encodeName(cut + tail).size() > kMaxFileNameBytes) {
        cut.chop(1);
        // Taking the low half of a surrogate pair would leave its high half alone, so that goes
        // too.
        if (!cut.isEmpty() && cut.back().isHighSurrogate()) cut.chop(1);
    }
    return cut + tail;
}

// Subfolders, links and names that listFolder calls unopenable stay. A file that cannot be removed
// is passed over and not counted.
int deleteRegularFilesIn(const QString& folder) {
    const QFileInfo info(folder);
    if (info.isSymLink() || !info.isDir()) return 0;
    int deleted = 0;
    const QStringList children = sortedChildren(folder);
    // From the last item to the first, as the cache has always been emptied.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        const QFileInfo child(*it);
        if (child.isSymLink() || !child.isFile()) continue;
        if (QFile::remove(*it)) ++deleted;
    }
    return deleted;
}

void FileTypeRegistry::registerRow(const FileTypeRow& row) {
    registry().append(row);
}
void FileTypeRegistry::clear() {
    registry().clear();
}
// The list itself, not a copy: later registrations and clear() show through the reference.
const QList<FileTypeRow>& FileTypeRegistry::rows() {
    return registry();
}

namespace {

// A file named as a project is one even when its first line is damaged, so
// opening it says so instead of loading it as an image.
bool isProjectByNameOrHead(const QString& name, const QByteArray& head) {
    if (QFileInfo(name).suffix().compare(QLatin1String("plx"), Qt::CaseInsensitive) == 0)
        return true;
    return head.startsWith(kProjectFileMagic);
}

QString macTypeOfHead(const QByteArray& b) {
    // The length is given because the signature holds a zero byte, at which a plain C string would
    // end.
    if (b.startsWith(QByteArray("II*\0", 4)) || b.startsWith(QByteArray("MM\0*", 4)))
        return QStringLiteral("TIFF");
    if (b.startsWith("\xFF\xD8\xFF")) return QStringLiteral("JPEG");
    if (b.startsWith("\x89PNG")) return QStringLiteral("PNG ");
    if (b.startsWith("8BPS")) return QStringLiteral("8BPS");
    // Tested last, since the signatures above could also pass as text when no zero byte follows.
    if (looksLikeText(b)) return QStringLiteral("TEXT");
    return QStringLiteral("????");
}

} // namespace

bool isProjectFile(const QString& path) {
    // The empty head leaves the name alone to decide, so a file with the project suffix is not
    // read.
    if (isProjectByNameOrHead(QFileInfo(path).fileName(), QByteArray())) return true;
    return head(path, 64).startsWith(kProjectFileMagic);
}

QString FileTypeRegistry::macTypeOf(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir()) return QStringLiteral("fold");
    return macTypeOfHead(head(path, 512));
}

QString FileTypeRegistry::macCreatorOf(const QString& path) {
    if (QFileInfo(path).isDir()) return QStringLiteral("MACS");
    return isProjectFile(path) ? QStringLiteral("Plyx") : QStringLiteral("????");
}

QString FileTypeRegistry::typeOf(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir()) return QStringLiteral("special/folder");
    if (!info.isFile()) return QStringLiteral("special/any");
    return typeOfRegularFile(info.fileName(), head(path, 512));
}

// The suffix decides first and the content only when no row lists it. It needs no path, so it also
// serves a name that cannot be opened but whose head is known.
QString FileTypeRegistry::typeOfRegularFile(const QString& name, const QByteArray& head) {
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (!suffix.isEmpty()) {
        const QString ext = QLatin1Char('.') + suffix;
        for (const FileTypeRow& row : registry()) {
            // Whole entries are compared: for ".tiff;.png" the suffix "tif" finds nothing.
            const QStringList exts =
                row.extensions.toLower().split(QLatin1Char(';'), Qt::SkipEmptyParts);
            if (exts.contains(ext)) return row.name;
        }
    }
    const QString type = macTypeOfHead(head);
    const QString creator =
        isProjectByNameOrHead(name, head) ? QStringLiteral("Plyx") : QStringLiteral("????");
    if (type != QLatin1String("????")) {
        for (const FileTypeRow& row : registry())
            if (row.macType == type && row.macCreator == creator) return row.name;
        for (const FileTypeRow& row : registry())
            if (row.macType == type) return row.name;
    }
    return QStringLiteral("special/any");
}

// The filter is a list of type names split by semicolons, with case and outer spaces ignored. An
// empty filter matches nothing, while "special/any" matches folders and missing files too.
bool FileTypeRegistry::matchesFilter(const QString& path, const QString& filter) {
    const QString type = typeOf(path).toLower();
    for (const QString& name : filter.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString n = name.trimmed().toLower();
        if (n == QLatin1String("special/any") || n == type) return true;
    }
    return false;
}

} // namespace veluma
