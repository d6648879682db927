// A picture file (JPEG, PNG, TIFF, GIF, BMP and the other formats the
// program opens), read both ways the program reads one: the preview path
// that a folder load takes for each image, and the open path (the whole
// picture, and the picture decoded for a drawn size) that viewing, printing
// and the page files take.

#include <cstddef>
#include <cstdint>

#include <QDir>
#include <QSize>

#include "fuzz/fuzz_support.h"
#include "images/held_preview.h"
#include "images/image_set_ops.h"
#include "images/open_picture.h"
#include "platform/app_folders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::startApplication();
    // The contents decide the format, whatever the name says.
    static const QString file = fuzzing::home() + "/picture.jpg";
    static const QString cache = veluma::applicationFolder() + "/Commands/cache";
    if (!fuzzing::writeFile(file, data, size)) return 0;

    // A folder load's preview, 450 pixels wide (the error picture when unreadable).
    // The preview as it is held, and its picture back as the canvases draw it.
    std::shared_ptr<const veluma::HeldPreview> preview =
        veluma::makePreview(file, 450, QString(), cache, nullptr);
    if (!preview) __builtin_trap();
    veluma::Picture shown = preview->picture();

    veluma::OpenRequest whole;
    whole.file = file;
    whole.mode = veluma::kUseOriginalImage;
    whole.cacheFolder = cache;
    veluma::Picture picture = veluma::openPictureFile(whole);

    // Drawn into a 300 x 200 point cell, as a contact sheet or a page frame draws it.
    veluma::OpenRequest drawn = whole;
    drawn.drawnSize = [](QSize full) { return full.scaled(300, 200, Qt::KeepAspectRatio); };
    veluma::Picture cell = veluma::openPictureFile(drawn);
    return 0;
}
