#include "images/open_picture.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include <QFile>
#include <QFileInfo>

#include "images/exif_mod.h"
#include "images/format_codes.h"
#include "images/picture_reader.h"
#include "images/raw_converter.h"
#include "platform/app_folders.h"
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

QString rawCachePath(const QString& cacheFolder, const QString& file) {
    return childPath(cacheFolder, file_name(QFileInfo(file).fileName()) + QStringLiteral(".tiff"));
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
            if (convertRawToTiff(request.file, target, kRawFullSize, result.exif->rot_angle))
                take(result, readAs(target, request));
            QFile::remove(target);
        }
    } else if (request.mode == kCreateCacheImage) {
        if (!raw) {
            log(QStringLiteral("CREATE CACHE IMAGE - STD"));
            take(result, readAs(request.file, request));
        } else {
            log(QStringLiteral("CREATE CACHE IMAGE - RAW"));
            result.exif = EXIF_Mod::summarise(request.file);
            result.cacheTarget = rawCachePath(request.cacheFolder, request.file);
            const QString staged =
                result.cacheTarget + QStringLiteral(".part") + QString::number(++g_staged);
            if (convertRawToTiff(request.file, staged, kRawCacheSize, result.exif->rot_angle)) {
                result.stagedCache = staged;
                take(result, readAs(staged, request));
            }
        }
    } else if (request.mode == kUseCacheImage) {
        if (!raw) {
            log(QStringLiteral("USE CACHE IMAGE - STD"));
            take(result, readAs(request.file, request));
        } else {
            log(QStringLiteral("USE CACHE IMAGE - RAW"));
            take(result, readAs(rawCachePath(request.cacheFolder, request.file), request));
        }
    }
    log(QStringLiteral("OpenPicture=") + Str((Ticks() - start) / 60.0));
    return result;
}

void handOver(OpenedPicture& opened, const std::function<void(const QString&)>& log) {
    if (!opened.cacheTarget.isEmpty()) {
        // A failed conversion must not leave the picture of another file with
        // the same name showing in its place.
        if (opened.stagedCache.isEmpty() ||
            std::rename(QFile::encodeName(opened.stagedCache).constData(),
                        QFile::encodeName(opened.cacheTarget).constData()) != 0)
            QFile::remove(opened.cacheTarget);
        discardStagedCache(opened);
        opened.cacheTarget.clear();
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
