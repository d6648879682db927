/*
 * Fills the platform's file type registry from a fixed table and decides which files count as
 * images. The image tests first ask the registry for a type name, so _Initialize() has to run
 * before they can rely on the table's rows. If that name is not an image type, the format code of
 * the suffix decides.
 */
#include "app/file_types.h"

#include <QFileInfo>

#include "app/format_codes.h"

namespace FileTypes {

// Each row holds a type name, two four-character codes and the suffixes, separated by ";". "PNG "
// has a trailing space to fill its four characters.
const QList<veluma::FileTypeRow>& table() {
    static const QList<veluma::FileTypeRow> rows = {
        {"text", "TEXT", "Plyx", ""},
        {"image/jpeg", "JPEG", "????", ".jpg"},
        {"Plyx", "text", "Plyx", ".plx"},
        {"image/x-tiff", "TIFF", "????", ""},
        {"TIFF", "TIFF", "8BIM", ""},
        {"image/x-pict", "PICT", "ttxt", ".pict;.pic;.pct;.mac"},
        {"jpeg", "JPEG", "????", ".jfif;.jpe;.jpeg;.jpg"},
        {"cocoa", "????", "????", ""},
        {"image/jp2", "????", "????", ".jp2"},
        {"image/photo", "8BPS", "8BIM", ".psd"},
        {"special/folder", "fold", "MACS", ""},
        {"special/any", "????", "????", ""},
        {"image/png", "PNG ", "????", ".png"},
        {"image/raw", "????", "????", ".dng;.cr2;.crw;.fpx;.fpix;.raf;.dcr;.mrw;.nef;.orf;.srf"},
    };
    return rows;
}

void _Initialize() {
    // Emptying the registry first keeps a repeated call from registering the rows twice.
    veluma::FileTypeRegistry::clear();
    for (const veluma::FileTypeRow& row : table())
        veluma::FileTypeRegistry::registerRow(row);
}

bool isImageTypeName(const QString& typeName) {
    // "image/raw" and "jpeg" are not among them; "a.nef" and "a.jpe" still pass the image tests
    // through their format codes, 10 and 1.
    static const QStringList names = {"image/jpeg", "image/x-tiff", "image/x-pict",
                                      "image/jp2",  "image/photo",  "image/png"};
    return names.contains(typeName);
}

} // namespace FileTypes

namespace veluma {

bool isImageFile(const QString& path) {
    if (FileTypes::isImageTypeName(FileTypeRegistry::typeOf(path))) return true;
    // Catches suffixes that no table row has: "a.arw" has code 27 and passes.
    return extension(QFileInfo(path).fileName()) > 0;
}

bool wouldBeImageFile(const UnopenableName& entry) {
    // A sub-folder is never named among the files, whatever its suffix.
    if (!entry.regularFile) return false;
    if (FileTypes::isImageTypeName(FileTypeRegistry::typeOfRegularFile(entry.shown, entry.head)))
        return true;
    return extension(entry.shown) > 0;
}

} // namespace veluma
