#pragma once
// The viewer's working values held by the main window: the last full draw of
// a view, the size of the picture it loaded, the button segment under a press,
// the strip's last pick, the answer of the rotation dialogs, and the previous
// press that a double click is measured against. Plain data.

struct ViewingState {
    // Argument of the last full draw: the image number, + 3000 for the second view.
    int slide_old = 0;
    int view_image_width = 0; // pixels, after the rotation
    int view_image_height = 0;
    int down_button = 0;             // segment (30 pixels wide) of a button bar under the press
    bool grade_advance = false;      // step to the next image after a grade or rotation
    int Thumb_scroll_select = 0;     // image last picked in the thumbnail strip, 0 none
    bool dialog_ok = false;          // answer of the batch-rotation and reset-rotation dialogs
    bool exif_tool_reported = false; // the missing EXIF tool was reported in this run

    // The previous press on the thumbnail strip or the page layout canvas.
    int last_ticks = 0;   // ticks (1/60 s)
    int last_click_x = 0; // canvas pixels
    int last_click_y = 0;
};

// The second view's draws are addressed by the image number plus this offset.
inline constexpr int kSecondViewOffset = 3000;
