/*
 * Loads PNG pictures by name on first request and keeps them in a map that owns them. The named
 * accessors all go through byName(), which looks in the map, then reads the file from the
 * resources or from the test folder. forRatio() works backwards, finding a picture's name from its
 * pointer and asking byName() for the "@2x" twin. Callers get plain pointers, which they must not
 * delete and which last until setSourceFolderForTesting() empties the map. The map has no lock, so
 * calls belong on one thread.
 */
#include "app/embedded_pictures.h"

#include <map>
#include <memory>

#include <QImageReader>

// Q_INIT_RESOURCE has to be used outside any namespace, which is why this function stands before
// pictures opens.
static void initResources() {
    Q_INIT_RESOURCE(resources);
}

namespace pictures {

namespace {
QString g_folder;
// Made on first use. Each picture has its own allocation, so adding entries never moves one that a
// caller already points to.
std::map<QString, std::unique_ptr<veluma::Picture>>& cache() {
    static std::map<QString, std::unique_ptr<veluma::Picture>> c;
    return c;
}
} // namespace

// The "@2x" twins are not listed, and byName() does not check names against this list: it tries to
// load whatever name it is given.
const QStringList& names() {
    static const QStringList list = {
        "P_remove_L",  "P_remove", "P_remove_D",  "M_remove", "P_image", "P_image_D",
        "M_image",     "P_text",   "P_text_D",    "M_text",   "P_RCCW",  "P_RCCW_D",
        "P_RCW",       "P_RCW_D",  "M_Rotate",    "GradeBar", "MainBar", "Apply",
        "rot_buttons", "Skip",     "Skip_Yellow", "ileft",    "ileftb",  "icenter",
        "icenterb",    "iright",   "irightb",     "a0",       "a0b",     "a90",
        "a90b",        "a180",     "a180b",       "a270",     "a270b",   "ar",
        "arb",         "caution",  "icon",        "bwlg",     "P_icon",  "M_icon",
        "shadow",      "vandry"};
    return list;
}

void setSourceFolderForTesting(const QString& folder) {
    g_folder = folder;
    // Destroys the cached pictures, so pointers obtained before this call must not be used after
    // it.
    cache().clear();
}

veluma::Picture* byName(const QString& name) {
    auto it = cache().find(name);
    if (it != cache().end()) return it->second.get();
    static bool initialised = false;
    // The resources are registered once, at the first name not found in the cache, even when a
    // test folder is set.
    if (!initialised) {
        initResources();
        initialised = true;
    }
    // "caution" gives ":/Resources/caution.png", or "/tmp/art/caution.png" with the test folder
    // "/tmp/art".
    const QString path = (g_folder.isEmpty() ? QStringLiteral(":/Resources") : g_folder) +
                         QLatin1Char('/') + name + QStringLiteral(".png");
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) return nullptr; // not cached: the next call tries again
    auto pic = std::make_unique<veluma::Picture>(image);
    // Taken before the move below, which leaves pic empty.
    veluma::Picture* raw = pic.get();
    cache()[name] = std::move(pic);
    return raw;
}

// Any ratio above 1 asks for the twin, so 1.5 does as well as 2. A null picture comes back as
// null.
veluma::Picture* forRatio(veluma::Picture* picture, qreal ratio) {
    if (!picture || ratio <= 1) return picture;
    // byName() may add the twin to this same map during the loop; std::map keeps the current entry
    // and its name valid through an insertion.
    for (const auto& [name, kept] : cache())
        if (kept.get() == picture) {
            // A twin passed in again is returned as it is, rather than looking for a name ending
            // in "@2x@2x".
            if (name.endsWith(QLatin1String("@2x"))) return picture;
            // Qt reads the ratio of 2 from the name's "@2x".
            veluma::Picture* twin = byName(name + QStringLiteral("@2x"));
            // A missing twin is not remembered, so each such call tries to read its file again.
            return twin ? twin : picture;
        }
    // The picture is not one from this cache, so there is no name to build a twin's name from.
    return picture;
}

// This accessor and those below each pass their own name to byName(), so any of them can return
// nullptr. The string must match the file's name, including its case.
veluma::Picture* P_remove_L() {
    return byName(QStringLiteral("P_remove_L"));
}
veluma::Picture* P_remove() {
    return byName(QStringLiteral("P_remove"));
}
veluma::Picture* P_remove_D() {
    return byName(QStringLiteral("P_remove_D"));
}
veluma::Picture* M_remove() {
    return byName(QStringLiteral("M_remove"));
}
veluma::Picture* P_image() {
    return byName(QStringLiteral("P_image"));
}
veluma::Picture* P_image_D() {
    return byName(QStringLiteral("P_image_D"));
}
veluma::Picture* M_image() {
    return byName(QStringLiteral("M_image"));
}
veluma::Picture* P_text() {
    return byName(QStringLiteral("P_text"));
}
veluma::Picture* P_text_D() {
    return byName(QStringLiteral("P_text_D"));
}
veluma::Picture* M_text() {
    return byName(QStringLiteral("M_text"));
}
veluma::Picture* P_RCCW() {
    return byName(QStringLiteral("P_RCCW"));
}
veluma::Picture* P_RCCW_D() {
    return byName(QStringLiteral("P_RCCW_D"));
}
veluma::Picture* P_RCW() {
    return byName(QStringLiteral("P_RCW"));
}
veluma::Picture* P_RCW_D() {
    return byName(QStringLiteral("P_RCW_D"));
}
veluma::Picture* M_Rotate() {
    return byName(QStringLiteral("M_Rotate"));
}
veluma::Picture* GradeBar() {
    return byName(QStringLiteral("GradeBar"));
}
veluma::Picture* MainBar() {
    return byName(QStringLiteral("MainBar"));
}
veluma::Picture* Apply() {
    return byName(QStringLiteral("Apply"));
}
veluma::Picture* rot_buttons() {
    return byName(QStringLiteral("rot_buttons"));
}
veluma::Picture* Skip() {
    return byName(QStringLiteral("Skip"));
}
veluma::Picture* Skip_Yellow() {
    return byName(QStringLiteral("Skip_Yellow"));
}
veluma::Picture* ileft() {
    return byName(QStringLiteral("ileft"));
}
veluma::Picture* ileftb() {
    return byName(QStringLiteral("ileftb"));
}
veluma::Picture* icenter() {
    return byName(QStringLiteral("icenter"));
}
veluma::Picture* icenterb() {
    return byName(QStringLiteral("icenterb"));
}
veluma::Picture* iright() {
    return byName(QStringLiteral("iright"));
}
veluma::Picture* irightb() {
    return byName(QStringLiteral("irightb"));
}
veluma::Picture* a0() {
    return byName(QStringLiteral("a0"));
}
veluma::Picture* a0b() {
    return byName(QStringLiteral("a0b"));
}
veluma::Picture* a90() {
    return byName(QStringLiteral("a90"));
}
veluma::Picture* a90b() {
    return byName(QStringLiteral("a90b"));
}
veluma::Picture* a180() {
    return byName(QStringLiteral("a180"));
}
veluma::Picture* a180b() {
    return byName(QStringLiteral("a180b"));
}
veluma::Picture* a270() {
    return byName(QStringLiteral("a270"));
}
veluma::Picture* a270b() {
    return byName(QStringLiteral("a270b"));
}
veluma::Picture* ar() {
    return byName(QStringLiteral("ar"));
}
veluma::Picture* arb() {
    return byName(QStringLiteral("arb"));
}
veluma::Picture* caution() {
    return byName(QStringLiteral("caution"));
}
veluma::Picture* icon() {
    return byName(QStringLiteral("icon"));
}
// Window1::Canvas12_Paint() draws this into a mask, so it serves there as a shape and not as
// visible artwork.
veluma::Picture* bwlg() {
    return byName(QStringLiteral("bwlg"));
}
// The About box needs this together with M_icon and paints neither if one is missing.
veluma::Picture* P_icon() {
    return byName(QStringLiteral("P_icon"));
}
veluma::Picture* M_icon() {
    return byName(QStringLiteral("M_icon"));
}
veluma::Picture* shadow() {
    return byName(QStringLiteral("shadow"));
}
veluma::Picture* vandry() {
    return byName(QStringLiteral("vandry"));
}

} // namespace pictures
