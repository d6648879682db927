// A camera RAW file through the program's own RAW reader (LibRaw in
// process): the screen-size conversion made while a folder loads, written to
// the cache as a TIFF and read back, and the full-size picture that printing
// and the page files use.

#include <cstddef>
#include <cstdint>

#include <QFile>

#include "fuzz/fuzz_support.h"
#include "images/picture_reader.h"
#include "images/raw_converter.h"
#include "platform/app_folders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::startApplication();
    static const QString file = fuzzing::home() + "/picture.dng";
    static const QString cached = veluma::applicationFolder() + "/Commands/cache/picture.tiff";
    if (!fuzzing::writeFile(file, data, size)) return 0;

    if (veluma::convertRawToTiff(file, cached, veluma::kRawCacheSize, 90)) {
        veluma::readPictureFile(cached);
        QFile::remove(cached);
    }
    veluma::decodeRaw(file, veluma::kRawFullSize, 0);
    return 0;
}
