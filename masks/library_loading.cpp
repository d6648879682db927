// The main window's picture-library operations: the load on first use of a
// run (folders, sample picture, check, rebuild, read), the check of a
// database against its folder, the rebuild behind the "Change Detected"
// window, and the read into the thumbnail and file arrays.

#include <cstdio>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>

#include "images/picture_reader.h"
#include "mainwindow/window1.h"
#include "masks/library_database.h"
#include "masks/mask_rebuild.h"
#include "platform/app_folders.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"

using namespace veluma;
using namespace veluma::masks;

namespace {

// The four properties of one library in the main window.
struct LibraryArrays {
    bool& loaded;
    FixedArray<std::shared_ptr<Picture>, 2048>& buff;
    FixedArray<QString, 2048>& file;
    int& count;
};

LibraryArrays arraysOf(Window1& w, LibraryKind kind) {
    if (kind == LibraryKind::Mask) return {w.mask_loaded, w.mask_buff, w.mask_file, w.mask_count};
    return {w.overlay_loaded, w.overlay_buff, w.overlay_file, w.overlay_count};
}

void stepDone() {
    handBack();
}

// Stands in for the thumbnail of a picture that cannot be read, and for a
// thumbnail that cannot be opened or a picture beyond the thumbnail limit, so
// every entry from 1 to the count holds a picture. Its colour does nothing where it is used:
// black as a mask hides nothing, white as an overlay covers nothing.
std::shared_ptr<Picture> placeholderThumbnail(LibraryKind kind) {
    auto p = std::make_shared<Picture>(100, 75);
    if (kind == LibraryKind::Mask) p->image().fill(Qt::black);
    return p;
}

// A new empty file, as the thumbnail and sample files are made before the
// picture is written into their place.
void createEmptyFile(const QString& path) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.close();
}

// Removes the items of the database folder from the last to the first. Files
// and links are deleted (a link, never what it points to); a sub-folder is
// removed only when it is empty, so nothing outside the database is touched.
void emptyDatabaseFolder(const QString& folder) {
    const QStringList items = folderItems(folder);
    for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
        const QFileInfo info(items[i]);
        if (info.isDir() && !info.isSymLink())
            QDir().rmdir(items[i]);
        else
            QFile::remove(items[i]);
        stepDone();
    }
}

// The database folder is emptied and written only when it is a plain folder
// of its own in the library folder. A link (wherever it leads, or nowhere) or
// any other item in its place is renamed, link and all, to a free name beside
// it and a fresh folder is made, so a rebuild never deletes or writes anything
// outside the library. False, with the user told, when no plain folder can be had.
bool plainDatabaseFolder(const QString& dbDir, const QString& libraryName, QWidget* parent) {
    const QFileInfo info(dbDir);
    const bool present = info.exists() || info.isSymLink();
    if (present && info.isDir() && !info.isSymLink()) return true;
    const QChar cr(13);
    if (present) {
        QString aside;
        for (int n = 1; aside.isEmpty() && n <= 99; ++n) {
            const QString name =
                info.fileName() + (n == 1 ? QStringLiteral(" (Set Aside)")
                                          : QStringLiteral(" (Set Aside %1)").arg(n));
            const QFileInfo candidate(childPath(info.absolutePath(), name));
            if (!candidate.exists() && !candidate.isSymLink()) aside = candidate.absoluteFilePath();
        }
        // The item itself is renamed: a link keeps pointing where it did.
        if (aside.isEmpty() || std::rename(QFile::encodeName(dbDir).constData(),
                                           QFile::encodeName(aside).constData()) != 0) {
            MsgBox(QStringLiteral("The ") + libraryName +
                       QStringLiteral(" Database Cannot Be Rebuilt:") + cr + dbDir + cr +
                       QStringLiteral("Is Not A Plain Folder And Cannot Be Renamed."),
                   parent);
            return false;
        }
        MsgBox(QStringLiteral("The ") + libraryName +
                   QStringLiteral(" Database Was Not A Plain Folder:") + cr + dbDir + cr +
                   QStringLiteral("It Was Renamed \"") + QFileInfo(aside).fileName() +
                   QStringLiteral("\" And A New One Was Made."),
               parent);
    }
    if (QDir().mkdir(dbDir)) return true;
    MsgBox(QStringLiteral("The ") + libraryName + QStringLiteral(" Database Cannot Be Rebuilt:") +
               cr + QStringLiteral("The Folder Cannot Be Made:") + cr + dbDir,
           parent);
    return false;
}

// One message for the pictures of a library that gave no thumbnail: each
// file by name with why it cannot be read (the first ten, then how many more).
QString unreadableMessage(const QString& libraryName, const QString& libDir,
                          const QList<std::pair<QString, QString>>& pictures) {
    const QChar cr(13);
    if (pictures.size() == 1)
        return QStringLiteral("The ") + libraryName + QStringLiteral(" \"") + pictures[0].first +
               QStringLiteral("\" Cannot Be Read And Has No Thumbnail:") + cr + pictures[0].second +
               cr + libDir;
    QString text = QStringLiteral("%1 ").arg(pictures.size()) + libraryName +
                   QStringLiteral("s Cannot Be Read And Have No Thumbnail:");
    constexpr int kListed = 10;
    for (int i = 0; i < pictures.size() && i < kListed; ++i)
        text += cr + QStringLiteral("\"") + pictures[i].first + QStringLiteral("\": ") +
                pictures[i].second;
    if (pictures.size() > kListed)
        text += cr + QStringLiteral("And %1 More.").arg(pictures.size() - kListed);
    return text + cr + libDir;
}

// Names shown with each line end as a visible mark, one name a line.
QString leftOutNamesMessage(LibraryKind kind, const QStringList& names) {
    const QChar cr(13);
    QString text =
        QStringLiteral("These ") +
        (kind == LibraryKind::Mask ? QStringLiteral("Masks") : QStringLiteral("Overlays")) +
        QStringLiteral(" Are Left Out: A Name May Hold No Comma And No Line End.");
    constexpr int kListed = 10;
    for (int i = 0; i < names.size() && i < kListed; ++i) {
        QString shown = names[i];
        shown.replace(QLatin1String("\r\n"), QString(QChar(0x21B5)));
        shown.replace(QLatin1Char('\r'), QChar(0x21B5));
        shown.replace(QLatin1Char('\n'), QChar(0x21B5));
        text += cr + QStringLiteral("\"") + shown + QStringLiteral("\"");
    }
    if (names.size() > kListed)
        text += cr + QStringLiteral("And %1 More.").arg(names.size() - kListed);
    return text;
}

QString replaceFirst(QString text, const QString& from, const QString& to) {
    const int at = static_cast<int>(text.indexOf(from));
    if (at >= 0) text.replace(at, from.size(), to);
    return text;
}

void loadLibrary(Window1& w, LibraryKind kind) {
    LibraryArrays lib = arraysOf(w, kind);
    if (lib.loaded) return;
    // A hand-back to the event loop inside the load must not start the same load again.
    static bool loading[2] = {false, false};
    bool& busy = loading[kind == LibraryKind::Mask ? 0 : 1];
    if (busy) return;
    busy = true;

    const LibraryNames& names = namesOf(kind);
    const QString libDir = libraryFolder(kind);
    if (!libraryUsable(kind)) {
        lib.count = 0;
        lib.loaded = true;
        busy = false;
        return;
    }
    if (folderItems(libDir).isEmpty()) {
        QDir().mkpath(libDir);
        const QString sample = childPath(libDir, names.sample);
        createEmptyFile(sample);
        QString why;
        if (!w.Save_Picture(QStringLiteral("TIFF"), samplePicture(), sample, &why))
            reportWriteFailure(sample, why, &w);
    }
    const QString dbDir = databaseFolder(kind);
    if (folderItems(dbDir).isEmpty()) QDir().mkpath(dbDir);

    bool listPresent = false;
    for (const QString& item : folderItems(dbDir)) {
        if (QFileInfo(item).fileName().compare(names.list, Qt::CaseInsensitive) == 0)
            listPresent = true;
        stepDone();
    }
    if (!listPresent || !w.mask_compare_file2(names.kindText)) w.mask_create_file2(names.kindText);
    w.mask_read_file2(names.kindText);
    // Pictures whose names the list file or a box line cannot hold are left out
    // of the library, so the screen, the print and the files always agree.
    const QStringList leftOut = namesLeftOutOfLibrary(libDir);
    if (!leftOut.isEmpty()) MsgBox(leftOutNamesMessage(kind, leftOut), &w);
    reportNamesNotUtf8(picturesNotOpenable(libDir), &w);
    lib.loaded = true;
    busy = false;
}

} // namespace

void Window1::mask_load2() {
    loadLibrary(*this, LibraryKind::Mask);
}

void Window1::overlay_load2() {
    loadLibrary(*this, LibraryKind::Overlay);
}

bool Window1::mask_compare_file2(const QString& library) {
    const LibraryKind kind = kindOf(library);
    const QString dbDir = databaseFolder(kind);
    const QString list = itemNamed(dbDir, namesOf(kind).list);
    if (list.isEmpty()) return false;
    return databaseMatches(libraryFolder(kind), dbDir, list, &stepDone);
}

void Window1::mask_read_file2(const QString& library) {
    const LibraryKind kind = kindOf(library);
    LibraryArrays lib = arraysOf(*this, kind);
    const QString libDir = libraryFolder(kind);
    const QString dbDir = databaseFolder(kind);

    const QString list = itemNamed(dbDir, namesOf(kind).list);
    const QStringList lines = list.isEmpty() ? QStringList() : readListFile(list);
    const int thumbs = std::min(static_cast<int>(lines.size()), kMaxLibraryPictures);
    for (int k = 1; k <= thumbs; ++k) {
        const QString thumb = itemNamed(dbDir, thumbnailName(lines[k - 1]));
        Picture p =
            thumb.isEmpty() ? Picture() : OpenPicture(thumb, QStringLiteral("USE_ORGINAL_IMAGE"));
        lib.buff[k] =
            p.isNull() ? placeholderThumbnail(kind) : std::make_shared<Picture>(std::move(p));
        stepDone();
    }

    lib.count = 0;
    for (const QString& item : folderItems(libDir)) {
        if (lib.count < kMaxLibraryPictures && isLibraryPicture(item)) {
            ++lib.count;
            lib.file[lib.count] = childPath(libDir, QFileInfo(item).fileName());
            // A picture the list does not name (a list edited by hand) still
            // gets a thumbnail entry, so thumbnail k and file k both exist.
            if (!lib.buff[lib.count]) lib.buff[lib.count] = placeholderThumbnail(kind);
        }
        stepDone();
    }
}

void Window1::mask_create_file2(const QString& library) {
    const LibraryKind kind = kindOf(library);
    const bool isMask = kind == LibraryKind::Mask;
    const QString libDir = libraryFolder(kind);
    const QString dbDir = databaseFolder(kind);
    const int entries = isMask ? mask_count : overlay_count;
    if (!libraryUsable(kind)) return;

    if (!plainDatabaseFolder(dbDir, isMask ? QStringLiteral("Mask") : QStringLiteral("Overlay"),
                             this))
        return;
    emptyDatabaseFolder(dbDir);

    // Each walk lists the folder once, in the platform's order.
    QStringList listed;
    const QStringList firstWalk = folderItems(libDir);
    for (const QString& item : firstWalk) {
        if (isLibraryPicture(item)) listed << QFileInfo(item).fileName();
        stepDone();
    }
    // One message after the rebuild names every file of the database that
    // could not be written.
    QList<FileNotWritten> notWritten;
    const auto tell = [&](const QString& file, const QString& why) {
        notWritten.append({file, why});
    };
    const QString listFile = childPath(dbDir, namesOf(kind).list);
    QString why;
    if (!writeListFile(listFile, listed, &why)) tell(listFile, why);

    {
        mask_rebuild& win = mask_rebuild::instance();
        win.show();
        const QString text = win.textdata->Text();
        win.textdata->setTextPlain(
            isMask ? replaceFirst(text, QStringLiteral("Overlay"), QStringLiteral("Mask"))
                   : replaceFirst(text, QStringLiteral("Mask"), QStringLiteral("Overlay")));
        win.repaint();
        win.rebuild_pbar->setMaximum(static_cast<int>(listed.size()));
    }

    // The pictures that cannot be read, told in one message after the rebuild.
    QList<std::pair<QString, QString>> unreadable;
    int thumbs = 0;
    const QStringList secondWalk = folderItems(libDir);
    for (int pos = 1; pos <= secondWalk.size(); ++pos) {
        const QString& item = secondWalk[pos - 1];
        if (pos + entries <= kMaxLibraryPictures && isLibraryPicture(item)) {
            ++thumbs;
            QProgressBar* bar = mask_rebuild::instance().rebuild_pbar;
            bar->setValue(thumbs);
            bar->repaint();
            const QString name = QFileInfo(item).fileName();
            const Picture picture =
                OpenPicture(childPath(libDir, name), QStringLiteral("USE_ORGINAL_IMAGE"));
            const QString thumbFile = childPath(dbDir, thumbnailName(name));
            createEmptyFile(thumbFile);
            // A picture that cannot be read gets the stand-in as its
            // thumbnail: the database then matches its folder, so the next
            // start does not rebuild again for it, until the picture changes.
            if (picture.isNull())
                unreadable.append({name, pictureReadProblem(childPath(libDir, name))});
            const Picture thumbnail =
                picture.isNull() ? *placeholderThumbnail(kind) : makeThumbnail(picture);
            if (!Save_Picture(QStringLiteral("TIFF"), thumbnail, thumbFile, &why))
                tell(thumbFile, why);
        }
        stepDone();
    }

    mask_rebuild::instance().hide();
    reportFilesNotWritten(notWritten, this);
    if (!unreadable.isEmpty())
        MsgBox(unreadableMessage(isMask ? QStringLiteral("Mask") : QStringLiteral("Overlay"),
                                 libDir, unreadable),
               this);
}
