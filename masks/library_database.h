#pragma once
// The on-disk layout of the two picture libraries beside the application (the
// mask library and the overlay library): which folder items are library
// pictures, the list file, the 100-pixel thumbnails, the sample picture, and
// the test whether a database still matches its folder. No widgets; the main
// window's loaders and the rebuild call into this.

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include "platform/picture.h"

namespace veluma::masks {

enum class LibraryKind { Mask, Overlay };

// "MASK" selects the mask library; any other text the overlay library.
LibraryKind kindOf(const QString& kind);

struct LibraryNames {
    QString folder;   // library folder, in the application folder
    QString database; // database folder, in the library folder
    QString list;     // list file, in the database folder
    QString sample;   // sample picture a library folder without items receives
    QString kindText; // "MASK" or "OVERLAY"
};
const LibraryNames& namesOf(LibraryKind kind);

// Absolute paths of the library folder, its database folder and its list file.
QString libraryFolder(LibraryKind kind);
QString databaseFolder(LibraryKind kind);
QString listFilePath(LibraryKind kind);

// The items of a folder in the platform's listing order (sorted by name, so
// the order is the same when a database is written and when it is read); no
// items for a folder that does not exist or may not be used (isUsableFolder).
QStringList folderItems(const QString& folder);
// Whether the library's folder and its database folder may be used: each is
// not there yet or is the user's alone (isUsableFolder). A library that may
// not be used holds no pictures, and nothing is written into it.
bool libraryUsable(LibraryKind kind);

// The path of the item of folder whose name equals name without regard to
// letter case (an exact match first); empty when there is none.
QString itemNamed(const QString& folder, const QString& name);

// A library picture (and equally a thumbnail): a regular file named ending in
// ".tif" or ".tiff" in any case, or one the platform reports as "image/x-tiff",
// whose name the list file and an event layout's box line can hold.
bool isLibraryPicture(const QString& path);

// False for a name with a line end (the list file holds one name a line) or a
// comma (a box line parts its fields with commas).
bool libraryCanHoldName(const QString& name);

// The names of the items of folder that would be library pictures but for a
// name the library cannot hold, in listing order.
QStringList namesLeftOutOfLibrary(const QString& folder);

// The paths, as shown, of the files of folder that would be library pictures
// but for names that are not UTF-8, which the program cannot open.
QStringList picturesNotOpenable(const QString& folder);

// "s_" followed by the picture's whole file name; where that is longer than a
// file name may be, the name cut to fit with a digest of the whole name before
// the picture's ending.
QString thumbnailName(const QString& pictureName);

// Height of the 100-pixel-wide thumbnail of a width x height picture:
// (height * 100) / width, truncated; 0 for a picture of width 0.
int thumbnailHeight(int width, int height);

// The whole picture drawn scaled into a 100-pixel-wide 32-bit picture.
Picture makeThumbnail(const Picture& picture);

// The sample picture: 300 x 300 white with a black X from corner to corner,
// drawn with a pen 20 pixels wide.
Picture samplePicture();

// Lines of a list file in order, taking any line end; a final line end adds no
// empty line. opened is false (and the result empty) when the file cannot be read.
QStringList readListFile(const QString& path, bool* opened = nullptr);

// Writes one line per name, each ending with a line feed, as a whole file
// (an interrupted write leaves the old file). False when it cannot be written.
bool writeListFile(const QString& path, const QStringList& names, QString* why = nullptr);

// True when every line of the list names a library picture of libraryDir
// whose thumbnail lies in databaseDir and is current, and the list has as
// many lines as the folder has library pictures. Names are compared without
// regard to case. afterStep runs once per line and per folder item (the
// hand-back to the event loop).
bool databaseMatches(const QString& libraryDir, const QString& databaseDir, const QString& listPath,
                     void (*afterStep)() = nullptr);

// A thumbnail is current when it holds something (a write cut short by a
// full disk leaves it empty) and was written after its picture last changed
// (a picture mended or replaced since has a thumbnail of what it was).
bool thumbnailIsCurrent(const QFileInfo& thumbnail, const QFileInfo& picture);

} // namespace veluma::masks
