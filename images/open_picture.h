#pragma once
// Opening a picture file in one of the three picture open modes. Ordinary
// formats are decoded directly; camera RAW files go through the cache folder:
// converted at screen size while loading, read back from the cache for the
// screen, and converted at full size ("Full Res.tiff") for each full use.

#include <functional>
#include <optional>

#include <QSize>
#include <QString>
#include <QStringList>

#include "images/exif_mod.h"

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
    // When set, the size in pixels the picture is drawn at, given its full
    // size. A picture drawn smaller than it is decodes at the smallest reduced
    // size that still covers that (a JPEG at 1/2, 1/4 or 1/8).
    std::function<QSize(QSize)> drawnSize;
    std::function<void(const QString&)> log; // debug log lines
};

// A picture file that a RAW conversion could not write (its cache picture, or
// "Full Res.tiff"), and the system's reason ("No space left on device").
struct UnwrittenFile {
    QString path;
    QString reason;
    bool isEmpty() const { return path.isEmpty(); }
};

// What one opening gives back. Making it changes nothing that the window
// thread reads, so any thread can open a picture; its effects on the shared
// state (the EXIF summary, the RAW cache picture, the debug log) wait in it
// until handOver delivers them on the window thread, in the order of use.
struct OpenedPicture {
    Picture picture;
    QSize fullSize; // the picture's size at full decode; empty without a picture
    std::optional<EXIF_Mod::Summary> exif; // read on the way by a RAW opening
    QStringList log;
    // A RAW cache conversion is written under a name of its own in the cache
    // folder first; handOver, on the window thread in the order the images
    // join the set, gives the file its cache picture and puts the conversion
    // there (or, when the conversion failed, removes the cache picture the
    // file had), so the names are given in the same order however many
    // conversions ran side by side.
    QString cacheSource; // the RAW file converted, when one was
    QString cacheFolder;
    QString stagedCache;
    // Set when the picture is missing because a RAW conversion decoded the
    // file but could not write its picture, or because the cache picture
    // the screen asks for could not be written when the file was loaded.
    UnwrittenFile unwritten;
};

// The folder "cache" inside "Commands" in the application folder. The first
// picture opening of a run determines it once more and stores it in the set's
// vx_raw_path, clearing First_Open_Picture; later calls return what is stored.
QString rawCacheFolder(ImageSetState& set);

// The cache picture a RAW file was given in this run; empty before its first
// conversion into the cache folder (so it has no cache picture to show).
QString rawCachePath(const QString& cacheFolder, const QString& file);

// Gives a RAW file its cache picture, once a run: its name without the last
// extension + ".tiff" while no other file of the run holds that name, else
// that name with " 2", " 3", ... before ".tiff", the first one free; a name
// longer than a file name may be is cut to fit. "Full Res.tiff" is never given.
// Later calls give the same path.
QString claimRawCachePath(const QString& cacheFolder, const QString& file);

// The cache picture that the last conversion of a RAW file in this run could
// not write, and why; empty when it wrote one, or when none was tried.
UnwrittenFile rawCacheWriteFailure(const QString& cacheFolder, const QString& file);

// The text of the error picture that stands for a file that gave no picture:
// "Error Writing File " and the name of the picture that a RAW conversion
// could not write, else "Error Reading File " and the file's name.
QString noPictureText(const QString& file, const UnwrittenFile& unwritten);

// Empties the cache folder of its regular files and frees the names given in it.
void emptyRawCacheFolder(const QString& cacheFolder);

// The picture for the request; a null picture when the file cannot be read,
// when a conversion or cache picture is missing, or for an unknown mode.
// openPicture is safe on any thread; openPictureFile opens and hands over at once.
OpenedPicture openPicture(const OpenRequest& request);
void handOver(OpenedPicture& opened, const std::function<void(const QString&)>& log);
Picture openPictureFile(const OpenRequest& request);

// Removes a conversion that was never handed over.
void discardStagedCache(OpenedPicture& opened);

} // namespace veluma
