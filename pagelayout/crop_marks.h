#pragma once
// Crop marks of a layout page as line segments: every frame's four edges run
// across the whole page picture, then the stretches 7 points before and after
// that frame, and before and after every frame of the page that its lines run
// into, are painted over in the page colour. Pure geometry in page-picture
// pixels; the renderer draws the segments in order.

#include <functional>
#include <vector>

namespace pagelayout {

inline constexpr int kCropMarkGap = 7; // points

// One frame as the crop marks read it: integer points from the printable
// area's corner, and its layout page.
struct CropFrame {
    int x = 0, y = 0, w = 0, h = 0;
    int page = 0;
};

struct CropSegment {
    bool gap = false; // false: a guide line in the mode's colour; true: page colour
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const CropSegment&) const = default;
};

// The overlap test of two rectangles given by first and second corners
// (first edges included, second excluded), as the frame routines define it.
using OverlapTest = std::function<bool(int, int, int, int, int, int, int, int)>;
bool rect_overlap(int ax1, int ay1, int ax2, int ay2, int bx1, int by1, int bx2, int by2);

struct CropPage {
    int page = 0;
    double scale = 1;
    int x_offset = 0, y_offset = 0;
    int width = 0, height = 0; // page picture, pixels
};

// The segments of one page, in drawing order. step is called once per pass
// of both frame loops (for every frame, on the page or not).
std::vector<CropSegment> crop_mark_segments(const std::vector<CropFrame>& frames,
                                            const CropPage& page,
                                            const OverlapTest& overlap = rect_overlap,
                                            const std::function<void()>& step = {});

} // namespace pagelayout
