#pragma once
// How printed, exported and previewed pages look, as held by the main window:
// the contact sheets' drop shadows, borders and keylines, the page colour and
// background picture with its prepared copy, and the text and picture
// watermarks with the picture watermark's working copies. Plain data.

#include <memory>

#include <QColor>
#include <QString>

#include "platform/fixed_array.h"
#include "platform/picture.h"

namespace veluma {
// Watermark positions, the index into water_mark_location and
// water_mark_image_location.
enum WatermarkPosition : int {
    WmTopLeft = 0,
    WmTop = 1,
    WmTopRight = 2,
    WmLeft = 3,
    WmCentre = 4,
    WmRight = 5,
    WmBottomLeft = 6,
    WmBottom = 7,
    WmBottomRight = 8,
    WmThreeQuarters = 9,
    WmOneQuarter = 10
};
// How many watermark locations there are: the positions above, from 0. The
// dialog's boxes, the stored "wm_cb"/"wmi_cb" preferences and the drawing
// all go over this many.
inline constexpr int kWatermarkLocations = WmOneQuarter + 1;
// One value for each watermark location, by its position.
template <typename T> using PerWatermarkLocation = FixedArray<T, kWatermarkLocations - 1>;
// The locations where a watermark is laid, by position; the window's state
// has always kept one flag past the last location, never set.
using WatermarkLocations = FixedArray<bool, kWatermarkLocations>;
} // namespace veluma

struct PageAppearanceState {
    // Drop shadows of contact-sheet pictures, points.
    int cs_shadow_ls = 0, cs_shadow_ts = 0, cs_shadow_rs = 0, cs_shadow_bs = 0; // -10..10
    int cs_shadow_sr = 0;                                                       // soft edge
    double cs_shadow_lsb = 0;                               // brightness 0.5, 0.25 or 0
    int cs_shadow_menu_bottom = 0, cs_shadow_menu_four = 0; // preset menu positions 0..9
    bool cs_shadow_bottom = false, cs_shadow_four = false, cs_shadow_custom = false,
         cs_shadow_border = false;

    // Borders and keylines of contact-sheet pictures.
    int cs_border_size = 0; // points: 4, 8 or 12
    QColor cs_border_color{0, 0, 0};
    QColor cs_keyline_color{0, 0, 0};

    // Page colour and background picture.
    QColor cs_background_clr{0, 0, 0};
    QString bkgnd_image_file;     // path of the background picture ("n/a" for none)
    int bkgnd_image_number = 0;   // image of the set last shown by the background dialog
    int bkgnd_image_rotation = 0; // quarter turns 0..3
    int bkgnd_image_density = 0;  // percent, 0 opaque .. 100 invisible
    bool do_window_draw = false;  // the contact sheet's background picture is confirmed
    // Valid while bkgnd_image_needs_refresh is false.
    std::shared_ptr<veluma::Picture> bkgnd_image_cache;

    // Text watermark.
    QString water_mark_text;
    QString water_mark_font;
    int water_mark_size = 0; // points
    QColor water_mark_color{0, 0, 0};
    int water_mark_text_trans = 0;  // opacity 0..255
    int water_mark_text_offset = 0; // points, 2..72
    veluma::WatermarkLocations water_mark_location;

    // Picture watermark.
    QString water_mark_image_name = QStringLiteral("n/a"); // file in "Watermarks", "n/a" for none
    int water_mark_image_scale = 0;                        // percent, 5..300
    int water_mark_image_offset = 0;                       // points, 2..72
    int water_mark_image_trans = 0;                        // opacity 0..255
    bool water_mark_white_transparent = false;
    bool water_mark_warning_bypass = false;
    veluma::WatermarkLocations water_mark_image_location;

    // Working copies of the picture watermark, kept by add_image_watermark.
    bool watermark_load = false;
    bool watermark_compute = true;
    double watermark_old_dpi = 0; // output scale watermark_p was built for, kept exactly
    QString watermark_file;
    std::shared_ptr<veluma::Picture> watermark_png; // the PNG with its mask; none when unreadable
    std::shared_ptr<veluma::Picture> water_mark_source_picture;
    std::shared_ptr<veluma::Picture> water_mark_source_mask;
    std::shared_ptr<veluma::Picture> watermark_p;
};
