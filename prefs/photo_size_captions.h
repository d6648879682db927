#pragma once
// The captions of the Page Layout page's photo-size presets for the inch and
// the metric set, shared by the start-up restore and the Preferences dialog.

#include <QString>
#include <QStringList>

class Window1;

struct PhotoSizeCaptions {
    QString group;     // caption of the group box
    QStringList sizes; // captions of the presets 0 to 4
};

PhotoSizeCaptions photoSizeCaptions(bool inches);

// Sets GroupBox3's caption and the captions of pl_photo_size 0 to 4 for the
// window's photo_type; the custom size (element 5) keeps its caption.
void applyPhotoSizeCaptions(Window1& w);
