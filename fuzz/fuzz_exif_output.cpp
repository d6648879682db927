// The parser of the EXIF tool's output: the text the tool prints for a file,
// as the program reads it after a run, into the summary and the fields the
// EXIF list shows.

#include <cstddef>
#include <cstdint>

#include <QString>

#include "images/exif_mod.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString output =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const EXIF_Mod::Summary summary = EXIF_Mod::summaryOf(output);
    EXIF_Mod::apply(summary);
    EXIF_Mod::read_output(output);
    // A turn is one of the four quarter turns.
    if (EXIF_Mod::rot_angle % 90 != 0 || EXIF_Mod::rot_angle < 0 || EXIF_Mod::rot_angle > 270)
        __builtin_trap();
    EXIF_Mod::reset();
    return 0;
}
