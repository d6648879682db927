#pragma once
// The page layout held by the main window: the frame list and its selection,
// the state of one gesture on the page canvas, the page layout's options and
// the page margins, with the rule by which every adding step takes a slot.

#include <memory>

#include <QColor>
#include <QString>
#include <QStringList>

#include "pagelayout/p_layout.h"
#include "platform/fixed_array.h"
#include "platform/picture.h"

namespace veluma {
inline constexpr int kMaxFrames = 99;
inline const char* const kMaxFramesMessage = "You Have Reached The Max Number Of Images Allowed";

// A tool button's state: unavailable (light picture), available, pressed.
enum ToolState : int { ToolUnavailable = 0, ToolAvailable = 1, ToolPressed = 2 };
} // namespace veluma

struct PageLayoutState {
    // Frame list and selection. box(1..layout_pointer) are the frames in
    // drawing order; box(layout_pointer + 1..layout_count) are spare records.
    veluma::FixedArray<std::shared_ptr<p_layout>, 100> box;
    int layout_pointer = 0; // frames in use, 0..99
    int layout_count = 0;   // records made, layout_pointer..99
    int selected = 0;       // 0 none, else 1..layout_pointer
    int layout_page_count = 0;

    // One gesture on the page layout canvas.
    int old_mouse_x = 0, old_mouse_y = 0; // canvas pixels
    bool grow_top_left = false, grow_top_right = false, grow_bottom_left = false,
         grow_bottom_right = false, grow_image = false;
    bool crop_top = false, crop_left = false, crop_right = false, crop_bottom = false,
         crop_image = false;
    float new_x_point = 0, new_y_point = 0, new_width = 0, new_height = 0; // points
    float new_cx_pt = 0, new_cy_pt = 0, new_cx_size = 0, new_cy_size = 0;  // crop fractions
    bool pending_frame = false; // this gesture's resize or crop left the values above
    std::shared_ptr<veluma::Picture> highlighted_image;
    bool layout_speed_draw = false;
    // Why frames of the page shown were left out, as last told, so a redraw
    // does not tell the same again.
    QStringList layout_left_out_told;
    int pl_remove_state = veluma::ToolUnavailable;
    int pl_image_state = veluma::ToolAvailable;
    int pl_text_state = veluma::ToolAvailable;

    // Options and margins.
    int layout_gap = 0;            // points
    int snap_delta = 0;            // points; 1 is no snapping
    QString layout_punch_location; // "Right", "Left" or "Book"
    QColor pl_background_clr{0, 0, 0};
    int layout_shadow_size = 0;
    double layout_shadow_brightness = 0;
    int layout_caption_size = 0;
    QString layout_caption_font;
    int pl_image_caption_size = 0;
    QString pl_image_caption_font;
    QColor pl_image_caption_clr{0, 0, 0};
    int pl_image_caption_position = 0;                                        // 0 left, 1 centred
    int margin_top = 0, margin_bottom = 0, margin_left = 0, margin_right = 0; // points
};

namespace veluma {

// Takes a slot in box for a new frame and returns its index: a spare record
// is reused, else a new one is made; the record is then cleared. Returns 0 and
// changes nothing when 99 frames are in use (the caller shows kMaxFramesMessage).
inline int takeFrameSlot(PageLayoutState& s) {
    if (s.layout_pointer >= kMaxFrames) return 0;
    if (s.layout_pointer < s.layout_count && s.box[s.layout_pointer + 1]) {
        ++s.layout_pointer;
    } else {
        ++s.layout_pointer;
        s.box[s.layout_pointer] = std::make_shared<p_layout>();
        if (s.layout_count < s.layout_pointer) s.layout_count = s.layout_pointer;
    }
    s.box[s.layout_pointer]->loader(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, QString());
    return s.layout_pointer;
}

// True when the frame list keeps its rules: layout_pointer <= layout_count <= 99,
// a record in every slot 1..layout_count, slots 0 and 100 empty, and the
// selection 0 or a frame in use.
inline bool frameListIsSound(const PageLayoutState& s) {
    if (s.layout_pointer < 0 || s.layout_pointer > s.layout_count || s.layout_count > kMaxFrames)
        return false;
    for (int i = 1; i <= s.layout_count; ++i)
        if (!s.box[i]) return false;
    if (s.box[0] || s.box[100]) return false;
    return s.selected >= 0 && s.selected <= s.layout_pointer;
}

} // namespace veluma
