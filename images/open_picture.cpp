#include "images/open_picture.h"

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

Picture readAs(const QString& path, int previewWidth) {
    QImage image =
        previewWidth > 0 ? readPicturePreview(path, previewWidth) : readPictureFile(path);
    if (image.isNull()) return Picture();
    return Picture(std::move(image));
}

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

Picture openPictureFile(const OpenRequest& request) {
    const auto log = [&request](const QString& line) {
        if (request.log) request.log(line);
    };
    const std::int64_t start = Ticks();
    const QString name = QFileInfo(request.file).fileName();
    const bool raw = isRawFormat(extension(name));
    Picture result;
    if (request.mode == kUseOriginalImage) {
        if (!raw) {
            log(QStringLiteral("USE ORGINAL IMAGE - STD"));
            result = readAs(request.file, request.previewWidth);
        } else {
            log(QStringLiteral("USE ORGINAL IMAGE - RAW"));
            EXIF_Mod::read_exif(request.file);
            const QString target = childPath(request.cacheFolder, kFullResName);
            // A stale full-size picture must never stand in for a failed conversion.
            QFile::remove(target);
            if (convertRawToTiff(request.file, target, kRawFullSize, EXIF_Mod::rot_angle))
                result = readAs(target, request.previewWidth);
            QFile::remove(target);
        }
    } else if (request.mode == kCreateCacheImage) {
        if (!raw) {
            log(QStringLiteral("CREATE CACHE IMAGE - STD"));
            result = readAs(request.file, request.previewWidth);
        } else {
            log(QStringLiteral("CREATE CACHE IMAGE - RAW"));
            EXIF_Mod::read_exif(request.file);
            const QString target = rawCachePath(request.cacheFolder, request.file);
            // A failed conversion must not leave the picture of another file
            // with the same name showing in its place.
            if (!convertRawToTiff(request.file, target, kRawCacheSize, EXIF_Mod::rot_angle))
                QFile::remove(target);
            result = readAs(target, request.previewWidth);
        }
    } else if (request.mode == kUseCacheImage) {
        if (!raw) {
            log(QStringLiteral("USE CACHE IMAGE - STD"));
            result = readAs(request.file, request.previewWidth);
        } else {
            log(QStringLiteral("USE CACHE IMAGE - RAW"));
            result = readAs(rawCachePath(request.cacheFolder, request.file), request.previewWidth);
        }
    }
    log(QStringLiteral("OpenPicture=") + Str((Ticks() - start) / 60.0));
    return result;
}

} // namespace veluma
