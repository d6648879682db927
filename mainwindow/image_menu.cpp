/*
 * Turns a snapshot of the window's state into the Image menu's rows for the page shown. A page's
 * list is first built with one common enabled flag, then single rows may be switched on or off by
 * their position. Window1::rebuild_menu lays the rows onto menu members by the same position, and
 * a chosen row comes back as its text, so both order and wording matter to the window.
 */
#include "mainwindow/image_menu.h"

namespace {

// Gives all rows the same enabled state, separators included; rebuild_menu disables those itself.
// A key of 0 leaves item.key null, which means no shortcut.
QVector<ImageMenuItem> withBase(std::initializer_list<std::pair<const char*, char>> rows,
                                bool base) {
    QVector<ImageMenuItem> items;
    for (const auto& [text, key] : rows) {
        ImageMenuItem item;
        item.text = QString::fromLatin1(text);
        if (key) item.key = QLatin1Char(key);
        item.enabled = base;
        items << item;
    }
    return items;
}

} // namespace

// Must return at least one row, because rebuild_menu keeps member 0 at all times and reads
// items[0] to fill it.
QVector<ImageMenuItem> imageMenuList(const ImageMenuState& s) {
    const bool loaded = s.loaded;
    switch (s.page) {
    case 0:
        if (s.viewMode >= 2)
            return withBase({{"Export And Scale Images...", 0}, {"Delete 'C' Grade Images...", 0}},
                            loaded);
        return withBase({{"Export And Scale Images...", 0},
                         {"Remove 'C' Grade Images...", 0},
                         {"-", 0},
                         {"Rotate 180", 0},
                         {"Rotate 90 CW", 'R'},
                         {"Rotate 90 CCW", 'L'},
                         {"-", 0},
                         {"Batch Rotate...", 0},
                         {"Reset All Rotations...", 0}},
                        loaded);
    case 1: {
        const bool cell = loaded && s.selectedThumb != 0;
        auto items = withBase({{"Suppress Image", 0},
                               {"Suppress All Images", 0},
                               {"-", 0},
                               {"Enable Image", 0},
                               {"Enable All Images", 0},
                               {"-", 0},
                               {"Edit Image Caption", 0},
                               {"Clear Image Captions", 0},
                               {"EXIF Data In Image Captions", 0},
                               {"-", 0},
                               {"Move Forward", 0},
                               {"Move To Front", 0},
                               {"Move Backward", 0},
                               {"Move To Back", 0},
                               {"-", 0},
                               {"Rotate 180", 0},
                               {"Rotate 90 CW", 'R'},
                               {"Rotate 90 CCW", 'L'},
                               {"-", 0},
                               {"Hi Res Preview", 0}},
                              cell);
        // Rows 7, 8 and 19 are Clear Image Captions, EXIF Data In Image Captions and Hi Res
        // Preview; they need loaded images but no selected thumbnail. Positions count from 0 with
        // separators included, so adding or moving a row means recounting them.
        if (loaded) items[7].enabled = items[8].enabled = items[19].enabled = true;
        return items;
    }
    case 2: {
        const bool frame = loaded && s.selectedFrame != 0;
        auto items = withBase({{"Rotate 180", 0},
                               {"Rotate 90 CW", 'R'},
                               {"Rotate 90 CCW", 'L'},
                               {"-", 0},
                               {"Edit Image Caption", 0},
                               {"-", 0},
                               {"Mask Image", 0},
                               {"Remove Mask", 0},
                               {"-", 0},
                               {"Overlay Image", 0},
                               {"Remove Overlay", 0},
                               {"-", 0},
                               {"Remove Image", 0},
                               {"Duplicate Image", 0},
                               {"-", 0},
                               {"Send To Front", ']'},
                               {"Send To Back", '['},
                               {"-", 0},
                               {"Move 1 Page Back", 0},
                               {"Move 1 Page Forward", 0},
                               {"-", 0},
                               {"Hi Res Preview", 0},
                               {"-", 0},
                               {"Write Event File", 0}},
                              frame);
        // Row 7 is Remove Mask and row 10 Remove Overlay: for a selected frame they stay on only
        // if it has something to remove.
        if (s.selectedFrame != 0 && s.frameMask == 0) items[7].enabled = false;
        if (s.selectedFrame != 0 && s.frameOverlay == 0) items[10].enabled = false;
        // Hi Res Preview (21) and Write Event File (23) depend on a frame being in use, not on one
        // being selected.
        if (s.framesInUse >= 1) items[21].enabled = items[23].enabled = true;
        // Without manual layout, Send To Front and Back (15, 16) and the page moves (18, 19) are
        // off even for a selected frame.
        if (s.selectedFrame != 0 && !s.manualLayout)
            for (int i : {15, 16, 18, 19})
                items[i].enabled = false;
        return items;
    }
    default:
        // Pages 3 and 4 land here; the single disabled row keeps member 0 filled.
        return {ImageMenuItem{QStringLiteral("Unused"), QChar(), false}};
    }
}
