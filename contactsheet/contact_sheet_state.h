#pragma once
// The contact sheet's settings held by the main window: image captions and
// names in the cells, the grid, its margins, the selected cell and the
// suspension of drawing. The option controls of the Contact Sheet page set
// them as they open and change; the renderer reads them.

#include <QColor>
#include <QString>
#include <QStringList>

struct ContactSheetState {
    // Image captions and names on contact sheets.
    int cs_image_caption_size = 0; // points
    QString cs_image_caption_font;
    QColor cs_image_caption_clr{0, 0, 0}; // also names, path line and page number
    int cs_image_caption_position = 0;    // 0 left, 1 centred
    int contact_caption_size = 0;         // image names, points
    QString contact_caption_font;         // image names, path line, page number
    QString imagename_location;           // "Left", "Center" or "Right"
    int pathname_size = 0;                // points, 6..12

    // Grid, margins, selection.
    int row_cnt = 0;
    int col_cnt = 0;
    int contact_gap = 0;            // points
    QString contact_punch_location; // "Right", "Left" or "Book"
    int bkgnd_top = 0, bkgnd_left = 0, bkgnd_right = 0, bkgnd_bottom = 0; // points
    int selected_thumb = 0;          // display position, 0 none
    bool contact_mouse_down = false; // drawing suspended
    // The cut captions (file and caption) the screen has told and still shows.
    QStringList cs_captions_cut_told;
};

namespace veluma {

// The gap menu's points by row; any other row gives 1.
inline int contactGapForRow(int row) {
    static const int gaps[] = {0, 1, 2, 4, 8, 12, 16, 20, 36};
    return row >= 0 && row < 9 ? gaps[row] : 1;
}

// The display position of a cell (row and column from 1) on the sheet shown
// after `sheetsBefore` sheets.
inline int contactCellPosition(int row, int column, int rows, int cols, int sheetsBefore) {
    return (row - 1) * cols + column + rows * cols * sheetsBefore;
}

} // namespace veluma
