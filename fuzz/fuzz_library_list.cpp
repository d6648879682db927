// The list file of the mask and overlay libraries: read at start to tell
// whether a database still matches its folder, read for the thumbnails it
// names, and read again by the start-up load, which rebuilds the database
// when the list does not match.

#include <cstddef>
#include <cstdint>

#include <QDir>

#include "fuzz/fuzz_support.h"
#include "mainwindow/window1.h"
#include "masks/library_database.h"

using namespace veluma::masks;

namespace {

// Two more library pictures beside the sample one, so the list has names to
// get right and wrong.
void fillLibrary(Window1& w, LibraryKind kind) {
    const QString folder = libraryFolder(kind);
    QDir().mkpath(folder);
    veluma::Picture tall(40, 80);
    tall.graphics().ForeColor = QColor(90, 90, 90);
    tall.graphics().FillRect(0, 0, 40, 40);
    w.Save_Picture(QStringLiteral("TIFF"), tall, folder + "/Tall.tif");
    w.Save_Picture(QStringLiteral("TIFF"), samplePicture(), folder + "/Cross.TIFF");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::startApplication();
    fuzzing::freshDialogs();
    Window1& w = Window1::instance();
    static const bool made = [&w] {
        w.mask_load2();
        w.overlay_load2();
        fillLibrary(w, LibraryKind::Mask);
        fillLibrary(w, LibraryKind::Overlay);
        return true;
    }();
    (void)made;

    for (LibraryKind kind : {LibraryKind::Mask, LibraryKind::Overlay}) {
        const QString kindText = namesOf(kind).kindText;
        QDir().mkpath(databaseFolder(kind));
        if (!fuzzing::writeFile(listFilePath(kind), data, size)) return 0;
        databaseMatches(libraryFolder(kind), databaseFolder(kind), listFilePath(kind));
        w.mask_read_file2(kindText);
        if (!fuzzing::writeFile(listFilePath(kind), data, size)) return 0;
        if (kind == LibraryKind::Mask) {
            w.mask_loaded = false;
            w.mask_load2();
        } else {
            w.overlay_loaded = false;
            w.overlay_load2();
        }
    }
    return 0;
}
