// The list file of the mask and overlay libraries: read at start to tell
// whether a database still matches its folder, read for the thumbnails it
// names, and read again by the start-up load of a list that matches. A list
// that does not match makes the load rebuild the database from the library
// folder, which reads nothing of the list: that rebuild runs once, when the
// harness starts, not again for every input.

#include <cstddef>
#include <cstdint>

#include <QByteArrayView>
#include <QDir>

#include "fuzz/fuzz_support.h"
#include "mainwindow/window1.h"
#include "masks/library_database.h"

using namespace veluma::masks;

namespace {

// Two more library pictures beside the sample one (the pictures that ship
// are removed), so the list has names to get right and wrong.
void fillLibrary(Window1& w, LibraryKind kind) {
    const QString folder = libraryFolder(kind);
    QDir().mkpath(folder);
    fuzzing::keepOnlyFile(folder, namesOf(kind).sample);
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
        // The databases are rebuilt for the pictures added, so a list that
        // names the folder's pictures matches and reaches the load's read.
        for (LibraryKind kind : {LibraryKind::Mask, LibraryKind::Overlay}) {
            fillLibrary(w, kind);
            w.mask_create_file2(namesOf(kind).kindText);
        }
        return true;
    }();
    (void)made;

    // Both libraries run the same code under their own names: a list that
    // names "Overlay" anywhere is the overlay library's, any other the mask
    // library's, so each input pays for one.
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    const LibraryKind kind = input.contains("Overlay") ? LibraryKind::Overlay : LibraryKind::Mask;
    QDir().mkpath(databaseFolder(kind));
    if (!fuzzing::writeFile(listFilePath(kind), data, size)) return 0;
    const bool matches =
        databaseMatches(libraryFolder(kind), databaseFolder(kind), listFilePath(kind));
    w.mask_read_file2(namesOf(kind).kindText);
    if (!matches) return 0;
    if (kind == LibraryKind::Mask) {
        w.mask_loaded = false;
        w.mask_load2();
    } else {
        w.overlay_loaded = false;
        w.overlay_load2();
    }
    return 0;
}
