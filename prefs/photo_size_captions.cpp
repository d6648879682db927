/*
 * Picks one of two fixed sets of five captions by the window's photo_type and writes it to the
 * group box and presets.
 */
#include "prefs/photo_size_captions.h"

#include <QGroupBox>

#include "mainwindow/window1.h"

PhotoSizeCaptions photoSizeCaptions(bool inches) {
    if (inches)
        return {QStringLiteral("Image Size (English)"),
                {QStringLiteral("2 x 3"), QStringLiteral("3.5 x 5"), QStringLiteral("4 x 6"),
                 QStringLiteral("5 x 7"), QStringLiteral("8 x 10")}};
    return {QStringLiteral("Image Size (Metric)"),
            {QStringLiteral("5 x 7.5"), QStringLiteral("7.5 x 10"), QStringLiteral("10 x 15"),
             QStringLiteral("15 x 20"), QStringLiteral("20 x 30")}};
}

void applyPhotoSizeCaptions(Window1& w) {
    const PhotoSizeCaptions c = photoSizeCaptions(w.photo_type);
    if (w.GroupBox3) w.GroupBox3->setTitle(c.group);
    // Ends with the shorter list, so a sixth element is never touched, and skips presets that are
    // null.
    for (int i = 0; i < c.sizes.size() && i < w.pl_photo_size.size(); ++i)
        if (w.pl_photo_size[i]) w.pl_photo_size[i]->setText(c.sizes[i]);
}
