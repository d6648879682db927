/*
 * Decides which files belong to the mask or overlay library, names and builds the list and
 * thumbnails kept for them, and tests whether those still agree with the folder. Paths nest: the
 * names of a kind give the library folder, that gives the database folder, and that the list file.
 * The loader asks libraryUsable first and then databaseMatches; when that fails, the rebuild
 * writes the list and makes the thumbnails afresh. Both sides go through isLibraryPicture and
 * thumbnailName, so a change to either rule alters what is written and what is expected alike.
 */
#include "masks/library_database.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include "app/format_codes.h"
#include "platform/app_folders.h"
#include "platform/file_replace.h"
#include "platform/files.h"
#include "platform/numbers.h"

namespace veluma::masks {

LibraryKind kindOf(const QString& kind) {
    return kind == QLatin1String("MASK") ? LibraryKind::Mask : LibraryKind::Overlay;
}

const LibraryNames& namesOf(LibraryKind kind) {
    // Built once and kept for the run, so the returned references stay valid. These names are the
    // on-disk layout: with one changed, an existing library or database is no longer found.
    static const LibraryNames mask{QStringLiteral("Image Masks"), QStringLiteral("Mask Database"),
                                   QStringLiteral("Mask List"), QStringLiteral("Sample Mask.tiff"),
                                   QStringLiteral("MASK")};
    static const LibraryNames overlay{
        QStringLiteral("Image Overlays"), QStringLiteral("Overlay Database"),
        QStringLiteral("Overlay List"), QStringLiteral("Sample Overlay.tiff"),
        QStringLiteral("OVERLAY")};
    return kind == LibraryKind::Mask ? mask : overlay;
}

QString libraryFolder(LibraryKind kind) {
    return childPath(applicationFolder(), namesOf(kind).folder);
}

QString databaseFolder(LibraryKind kind) {
    return childPath(libraryFolder(kind), namesOf(kind).database);
}

QString listFilePath(LibraryKind kind) {
    return childPath(databaseFolder(kind), namesOf(kind).list);
}

QStringList folderItems(const QString& folder) {
    // An empty result can also mean that the folder may not be used, so a caller that fills empty
    // folders has to ask libraryUsable first, as loadLibrary does.
    if (!isUsableFolder(folder)) return {};
    return sortedChildren(folder);
}

bool libraryUsable(LibraryKind kind) {
    for (const QString& folder : {libraryFolder(kind), databaseFolder(kind)})
        if (!untrustedFolderMessage(folder).isEmpty()) return false;
    return true;
}

QString itemNamed(const QString& folder, const QString& name) {
    // A name read from a list file names an item of this folder only, never
    // a path that leads elsewhere.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String("..")) return {};
    const QString exact = childPath(folder, name);
    if (QFileInfo::exists(exact)) return exact;
    // Reached only without an exact match; of several names differing only in case, the first in
    // listing order wins.
    for (const QString& item : folderItems(folder))
        if (QFileInfo(item).fileName().compare(name, Qt::CaseInsensitive) == 0) return item;
    return {};
}

namespace {
// A library picture whatever its name.
bool isPictureOfLibrary(const QString& path) {
    // Only a regular file can be a library picture; a pipe or a device named
    // like a picture is never opened.
    const QFileInfo info(path);
    if (!info.isFile() || isStraySaveCopy(path)) return false;
    // The ending settles it first; the type registry is asked only about files whose name does
    // not.
    if (extension(info.fileName()) == 2) return true;
    return FileTypeRegistry::typeOf(path) == QLatin1String("image/x-tiff");
}
} // namespace

bool libraryCanHoldName(const QString& name) {
    return !name.contains(QLatin1Char(',')) && !name.contains(QLatin1Char('\n')) &&
           !name.contains(QLatin1Char('\r'));
}

bool isLibraryPicture(const QString& path) {
    return libraryCanHoldName(QFileInfo(path).fileName()) && isPictureOfLibrary(path);
}

QStringList namesLeftOutOfLibrary(const QString& folder) {
    QStringList names;
    for (const QString& item : folderItems(folder)) {
        const QString name = QFileInfo(item).fileName();
        if (!libraryCanHoldName(name) && isPictureOfLibrary(item)) names << name;
    }
    return names;
}

QStringList picturesNotOpenable(const QString& folder) {
    QStringList paths;
    // The same two tests as isPictureOfLibrary, made on the shown name and the bytes already read,
    // since these files cannot be opened by path.
    for (const UnopenableName& odd : listFolder(folder).unopenable)
        if (odd.regularFile && (extension(odd.shown) == 2 ||
                                FileTypeRegistry::typeOfRegularFile(odd.shown, odd.head) ==
                                    QLatin1String("image/x-tiff")))
            paths << childPath(folder, odd.shown);
    return paths;
}

QString thumbnailName(const QString& pictureName) {
    // A name too long for a file name keeps the picture's own ending, so it
    // is still a TIFF by its name.
    const qsizetype dot = pictureName.lastIndexOf(QLatin1Char('.'));
    // A dot in first place starts no ending: "Oak.v2.tiff" gives ".tiff", while ".tiff" gives
    // none.
    const QString ending = dot > 0 ? pictureName.mid(dot) : QString();
    return fittedFileName(QStringLiteral("s_") + pictureName, ending, pictureName);
}

int thumbnailHeight(int width, int height) {
    if (width <= 0) return 0;
    // Multiplied in 64 bits, so the product itself cannot overflow, then narrowed to 32. A 300 x
    // 200 picture gives 20000 / 300, so 66.
    const qint32 product = static_cast<qint32>(static_cast<qint64>(height) * 100);
    return whole(static_cast<double>(product) / width);
}

Picture makeThumbnail(const Picture& picture) {
    const int h = thumbnailHeight(picture.Width(), picture.Height());
    // At least one row: a 1000 x 5 picture works out at height 0.
    Picture thumb(100, std::max(1, h));
    thumb.graphics().DrawPicture(picture, 0, 0, thumb.Width(), thumb.Height(), 0, 0,
                                 picture.Width(), picture.Height());
    return thumb;
}

Picture samplePicture() {
    // Nothing fills the ground here; the white comes from the new picture itself.
    Picture p(300, 300);
    Graphics& g = p.graphics();
    g.PenWidth = 20;
    g.PenHeight = 20;
    g.ForeColor = QColor(0, 0, 0);
    g.DrawLine(0, 0, p.Width(), p.Height());
    g.DrawLine(p.Width(), 0, 0, p.Height());
    return p;
}

QStringList readListFile(const QString& path, bool* opened) {
    QFile f(path);
    const bool ok = openRegularFile(f);
    // Lets a caller tell an unreadable list from an empty one, as both return no lines.
    if (opened) *opened = ok;
    if (!ok) return {};
    return decodeLines(f.readAll());
}

bool writeListFile(const QString& path, const QStringList& names, QString* why) {
    QByteArray lines;
    // Names are written unchecked, so the caller passes only those libraryCanHoldName accepts; one
    // with a line feed would read back as two.
    for (const QString& name : names)
        lines += name.toUtf8() + '\n';
    return replaceFileWith(path, lines, why);
}

bool databaseMatches(const QString& libraryDir, const QString& databaseDir, const QString& listPath,
                     void (*afterStep)()) {
    bool opened = false;
    const QStringList lines = readListFile(listPath, &opened);
    if (!opened) return false;

    // Each folder is listed once; the names are kept folded to one case.
    QHash<QString, QFileInfo> pictures;
    int pictureCount = 0;
    for (const QString& item : folderItems(libraryDir)) {
        if (isLibraryPicture(item)) {
            pictures.insert(QFileInfo(item).fileName().toCaseFolded(), QFileInfo(item));
            // Counted apart from the hash, where "Oak.tif" and "OAK.TIF" share one entry. The list
            // has a line for each, so the hash's size would never match it.
            ++pictureCount;
        }
        if (afterStep) afterStep();
    }
    QHash<QString, QFileInfo> thumbnails;
    for (const QString& item : folderItems(databaseDir))
        if (isLibraryPicture(item))
            thumbnails.insert(QFileInfo(item).fileName().toCaseFolded(), QFileInfo(item));

    bool result = true;
    // Runs on after a mismatch, so afterStep still comes once per line.
    for (const QString& line : lines) {
        const auto picture = pictures.constFind(line.toCaseFolded());
        const auto thumbnail = thumbnails.constFind(thumbnailName(line).toCaseFolded());
        if (picture == pictures.cend() || thumbnail == thumbnails.cend() ||
            !thumbnailIsCurrent(*thumbnail, *picture))
            result = false;
        if (afterStep) afterStep();
    }
    // Finds a picture added since the list was written, which no line reveals: 3 good lines
    // against 4 pictures fail.
    if (result && pictureCount != lines.size()) result = false;
    return result;
}

bool thumbnailIsCurrent(const QFileInfo& thumbnail, const QFileInfo& picture) {
    // The time of the picture's last change of any kind, which no program
    // can set back, against when the thumbnail was written.
    return thumbnail.size() > 0 && thumbnail.lastModified() >= picture.metadataChangeTime();
}

} // namespace veluma::masks
