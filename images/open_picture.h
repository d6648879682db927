#pragma once
// Opening a picture file in one of the three picture open modes. Ordinary
// formats are decoded directly; camera RAW files go through the cache folder:
// converted at screen size while loading, read back from the cache for the
// screen, and converted at full size ("Full Res.tiff") for each full use.

#include <functional>

#include <QString>

#include "images/image_set_state.h"
#include "platform/picture.h"

namespace veluma {

inline const QString kUseOriginalImage = QStringLiteral("USE_ORGINAL_IMAGE");
inline const QString kCreateCacheImage = QStringLiteral("CREATE_CACHE_IMAGE");
inline const QString kUseCacheImage = QStringLiteral("USE_CACHE_IMAGE");

// The name of the full-size conversion in the cache folder.
inline const QString kFullResName = QStringLiteral("Full Res.tiff");

struct OpenRequest {
    QString file;        // absolute path of the picture file
    QString mode;        // one of the three modes
    QString cacheFolder; // the folder that holds the RAW conversions
    // When above 0, the picture is decoded straight at this width (the height
    // in proportion), as a preview, instead of at full size.
    int previewWidth = 0;
    std::function<void(const QString&)> log; // debug log lines
};

// The folder "cache" inside "Commands" in the application folder. The first
// picture opening of a run determines it once more and stores it in the set's
// vx_raw_path, clearing First_Open_Picture; later calls return what is stored.
QString rawCacheFolder(ImageSetState& set);

// The cache picture of a RAW file: its name without the last extension + ".tiff".
QString rawCachePath(const QString& cacheFolder, const QString& file);

// The picture for the request; a null picture when the file cannot be read,
// when a conversion or cache picture is missing, or for an unknown mode.
Picture openPictureFile(const OpenRequest& request);

} // namespace veluma
