#pragma once
// The caption settings held by the main window: the page caption's fonts,
// sizes, colour and gap that the page caption window hands to the renderers,
// and the caption of each image.

#include <QColor>
#include <QString>

#include "images/image_set_state.h"

// The sizes and the gap are in points, set by the caption window's menus from
// their rows (the preferences "pg_caption_size" and "sub_caption_size" keep the
// rows); the renderers read them through the window's settings().
struct CaptionState {
    int pg_caption_size = 0; // points
    QString pg_caption_font;
    QColor pg_caption_clr{0, 0, 0}; // page caption and sub caption
    QString sub_caption_font;
    int sub_caption_size = 0; // points
    int sub_caption_gap = 0;  // points: the gap menu's position x 2

    veluma::ImageArray<QString> thumb_caption; // by image number
};
