#include "images/open_picture.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include "app/format_codes.h"
#include "images/exif_mod.h"
#include "images/picture_reader.h"
#include "images/raw_converter.h"
#include "platform/app_folders.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/ticks.h"

namespace veluma {

namespace {

struct Decoded {
    Picture picture;
    QSize fullSize;
};

Decoded readAs(const QString& path, const OpenRequest& request) {
    Decoded d;
    QImage image;
    if (request.previewWidth > 0) {
        image = readPicturePreview(path, request.previewWidth);
        d.fullSize = image.size();
    } else if (request.drawnSize) {
        image = readPictureCovering(path, request.drawnSize, &d.fullSize);
    } else {
        image = readPictureFile(path);
        d.fullSize = image.size();
    }
    if (image.isNull()) return {};
    d.picture = Picture(std::move(image));
    return d;
}

void take(OpenedPicture& result, Decoded decoded) {
    result.picture = std::move(decoded.picture);
    result.fullSize = result.picture.isNull() ? QSize() : decoded.fullSize;
}

// "Full Res.tiff" is one file: full-size RAW conversions run one at a time.
std::mutex g_fullResolution;

std::atomic<int> g_staged{0};

} // namespace

QString rawCacheFolder(ImageSetState& set) {
    if (set.First_Open_Picture) {
        set.vx_raw_path = childPath(childPath(applicationFolder(), QStringLiteral("Commands")),
                                    QStringLiteral("cache"));
        set.First_Open_Picture = false;
    }
    return set.vx_raw_path;
}

namespace {

// The cache pictures given in this run: per cache folder, the RAW file each
// name belongs to, and the name of each file.
struct CacheNames {
    QHash<QString, QString> fileOf; // cache picture's name -> RAW file
    QHash<QString, QString> nameOf; // RAW file -> cache picture's name
    // RAW file -> the cache picture its last conversion could not write
    QHash<QString, UnwrittenFile> unwritten;
};
std::mutex g_cacheNamesMutex;
QHash<QString, CacheNames> g_cacheNames; // by cache folder

QString folderKey(const QString& folder) {
    return QDir::cleanPath(folder);
}

// The longest file name the system takes, in bytes.
constexpr qsizetype kMaxNameBytes = 255;

// base + suffix + ".tiff", base cut at a character boundary where the whole
// would be longer than a file name may be.
QString cacheName(QString base, const QString& suffix) {
    const QString ending = suffix + QStringLiteral(".tiff");
    const qsizetype room = kMaxNameBytes - QFile::encodeName(ending).size();
    while (QFile::encodeName(base).size() > room) {
        base.chop(1);
        if (!base.isEmpty() && base.back().isHighSurrogate()) base.chop(1);
    }
    return base + ending;
}

} // namespace

QString rawCachePath(const QString& cacheFolder, const QString& file) {
    const std::lock_guard<std::mutex> lock(g_cacheNamesMutex);
    const auto names = g_cacheNames.constFind(folderKey(cacheFolder));
    if (names == g_cacheNames.cend()) return {};
    const QString name = names->nameOf.value(file);
    return name.isEmpty() ? QString() : childPath(cacheFolder, name);
}

namespace {

// The name the file has, or the one it would be given now; g_cacheNamesMutex held.
QString cacheNameFor(const CacheNames& names, const QString& file) {
    QString name = names.nameOf.value(file);
    if (!name.isEmpty()) return name;
    const QString base = file_name(QFileInfo(file).fileName());
    for (int n = 1;; ++n) {
        const QString candidate =
            cacheName(base, n == 1 ? QString() : QStringLiteral(" %1").arg(n));
        if (candidate.compare(kFullResName, Qt::CaseInsensitive) != 0 &&
            !names.fileOf.contains(candidate))
            return candidate;
    }
}

// The cache picture a file would be given, without giving it.
QString unclaimedRawCachePath(const QString& cacheFolder, const QString& file) {
    const std::lock_guard<std::mutex> lock(g_cacheNamesMutex);
    return childPath(cacheFolder, cacheNameFor(g_cacheNames[folderKey(cacheFolder)], file));
}

// Keeps what the file's latest cache conversion could not write, if anything.
void noteCacheWrite(const QString& cacheFolder, const QString& file,
                    const UnwrittenFile& unwritten) {
    const std::lock_guard<std::mutex> lock(g_cacheNamesMutex);
    CacheNames& names = g_cacheNames[folderKey(cacheFolder)];
    if (unwritten.isEmpty())
        names.unwritten.remove(file);
    else
        names.unwritten.insert(file, unwritten);
}

} // namespace

QString claimRawCachePath(const QString& cacheFolder, const QString& file) {
    const std::lock_guard<std::mutex> lock(g_cacheNamesMutex);
    CacheNames& names = g_cacheNames[folderKey(cacheFolder)];
    const QString name = cacheNameFor(names, file);
    names.fileOf.insert(name, file);
    names.nameOf.insert(file, name);
    return childPath(cacheFolder, name);
}

UnwrittenFile rawCacheWriteFailure(const QString& cacheFolder, const QString& file) {
    const std::lock_guard<std::mutex> lock(g_cacheNamesMutex);
    const auto names = g_cacheNames.constFind(folderKey(cacheFolder));
    return names == g_cacheNames.cend() ? UnwrittenFile() : names->unwritten.value(file);
}

QString noPictureText(const QString& file, const UnwrittenFile& unwritten) {
    if (!unwritten.isEmpty())
        return QStringLiteral("Error Writing File ") + QFileInfo(unwritten.path).fileName();
    return QStringLiteral("Error Reading File ") + QFileInfo(file).fileName();
}

void emptyRawCacheFolder(const QString& cacheFolder) {
    deleteRegularFilesIn(cacheFolder);
    const std::lock_guard<std::mutex> lock(g_cacheNamesMutex);
    g_cacheNames.remove(folderKey(cacheFolder));
}

OpenedPicture openPicture(const OpenRequest& request) {
    OpenedPicture result;
    const auto log = [&result](const QString& line) { result.log << line; };
    const std::int64_t start = Ticks();
    const QString name = QFileInfo(request.file).fileName();
    const bool raw = isRawFormat(extension(name));
    if (request.mode == kUseOriginalImage) {
        if (!raw) {
            log(QStringLiteral("USE ORGINAL IMAGE - STD"));
            take(result, readAs(request.file, request));
        } else {
            log(QStringLiteral("USE ORGINAL IMAGE - RAW"));
            result.exif = EXIF_Mod::summarise(request.file);
            const QString target = childPath(request.cacheFolder, kFullResName);
            const std::lock_guard<std::mutex> one(g_fullResolution);
            // A stale full-size picture must never stand in for a failed conversion.
            QFile::remove(target);
            QString why;
            if (convertRawToTiff(request.file, target, kRawFullSize, result.exif->rot_angle, &why))
                take(result, readAs(target, request));
            else if (!why.isEmpty())
                result.unwritten = {target, why};
            QFile::remove(target);
        }
    } else if (request.mode == kCreateCacheImage) {
        if (!raw) {
            log(QStringLiteral("CREATE CACHE IMAGE - STD"));
            take(result, readAs(request.file, request));
        } else {
            log(QStringLiteral("CREATE CACHE IMAGE - RAW"));
            result.exif = EXIF_Mod::summarise(request.file);
            result.cacheSource = request.file;
            result.cacheFolder = request.cacheFolder;
            // No cache picture's name ends in ".part".
            const QString staged =
                childPath(request.cacheFolder, QStringLiteral("%1.part").arg(++g_staged));
            QString why;
            if (convertRawToTiff(request.file, staged, kRawCacheSize, result.exif->rot_angle,
                                 &why)) {
                result.stagedCache = staged;
                take(result, readAs(staged, request));
            } else if (!why.isEmpty()) {
                // Named as the cache picture it was to become.
                result.unwritten = {unclaimedRawCachePath(request.cacheFolder, request.file), why};
            }
        }
    } else if (request.mode == kUseCacheImage) {
        if (!raw) {
            log(QStringLiteral("USE CACHE IMAGE - STD"));
            take(result, readAs(request.file, request));
        } else {
            log(QStringLiteral("USE CACHE IMAGE - RAW"));
            take(result, readAs(rawCachePath(request.cacheFolder, request.file), request));
            if (result.picture.isNull())
                result.unwritten = rawCacheWriteFailure(request.cacheFolder, request.file);
        }
    }
    // The caller shows an error picture in its place; the debug log tells why.
    const bool knownMode = request.mode == kUseOriginalImage || request.mode == kCreateCacheImage ||
                           request.mode == kUseCacheImage;
    if (knownMode && result.picture.isNull() && !result.unwritten.isEmpty())
        log(QStringLiteral("The Picture \"") + name +
            QStringLiteral("\" Cannot Be Shown: The File Could Not Be Written: ") +
            result.unwritten.path + QStringLiteral(": ") + result.unwritten.reason);
    else if (knownMode && result.picture.isNull())
        log(QStringLiteral("The Picture \"") + name + QStringLiteral("\" Cannot Be Read: ") +
            pictureReadProblem(request.file));
    log(QStringLiteral("OpenPicture=") + Str((Ticks() - start) / 60.0));
    return result;
}

void handOver(OpenedPicture& opened, const std::function<void(const QString&)>& log) {
    if (!opened.cacheSource.isEmpty()) {
        // A file that never converted gets no cache picture; one whose
        // conversion fails now loses the picture of its earlier one.
        const QString target = opened.stagedCache.isEmpty()
                                   ? rawCachePath(opened.cacheFolder, opened.cacheSource)
                                   : claimRawCachePath(opened.cacheFolder, opened.cacheSource);
        if (!target.isEmpty() && (opened.stagedCache.isEmpty() ||
                                  std::rename(QFile::encodeName(opened.stagedCache).constData(),
                                              QFile::encodeName(target).constData()) != 0))
            QFile::remove(target);
        discardStagedCache(opened);
        noteCacheWrite(opened.cacheFolder, opened.cacheSource, opened.unwritten);
        opened.cacheSource.clear();
        opened.cacheFolder.clear();
    }
    if (opened.exif) EXIF_Mod::apply(*opened.exif);
    opened.exif.reset();
    if (log)
        for (const QString& line : opened.log)
            log(line);
    opened.log.clear();
}

void discardStagedCache(OpenedPicture& opened) {
    if (!opened.stagedCache.isEmpty() && QFileInfo::exists(opened.stagedCache))
        QFile::remove(opened.stagedCache);
    opened.stagedCache.clear();
}

Picture openPictureFile(const OpenRequest& request) {
    OpenedPicture opened = openPicture(request);
    handOver(opened, request.log);
    return std::move(opened.picture);
}

} // namespace veluma
