#pragma once
// The Image menu's lists: for each page (and View mode) the command texts,
// their command keys and their enabled states. Pure logic; the window
// builds the menu items from it.

#include <QString>
#include <QVector>

struct ImageMenuState {
    int page = 0;        // 0 View, 1 Contact Sheet, 2 Page Layout, 3 Event Layout, 4 Info
    int viewMode = 0;    // mode_select: 0, 1 EXIF modes; 2, 3 compare modes
    bool loaded = false; // image_ready
    int selectedThumb = 0;
    int selectedFrame = 0;
    int framesInUse = 0; // layout_pointer
    int frameMask = 0;   // of the selected frame
    int frameOverlay = 0;
    bool manualLayout = false;
};

struct ImageMenuItem {
    QString text; // "-" is a separator
    QChar key;    // command key, or null
    bool enabled = false;
};

QVector<ImageMenuItem> imageMenuList(const ImageMenuState& s);
