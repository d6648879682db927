/*
 * Turns the frames of one page into an ordered list of guide lines and gaps in page-picture
 * pixels. Each frame on the page adds its four full-length lines first, then the gaps at its own
 * corners, then those around the frames its lines meet. A gap is painted over whatever came before
 * it, so sorting or merging the list would change the picture.
 */
#include "pagelayout/crop_marks.h"

#include "platform/numbers.h"

using veluma::whole;

namespace pagelayout {

// Rectangles that only touch do not overlap: 0 to 10 and 10 to 20 fail on 10 < 10.
bool rect_overlap(int ax1, int ay1, int ax2, int ay2, int bx1, int by1, int bx2, int by2) {
    return bx1 < ax2 && ax1 < bx2 && by1 < ay2 && ay1 < by2;
}

std::vector<CropSegment> crop_mark_segments(const std::vector<CropFrame>& frames, const CropPage& p,
                                            const OverlapTest& overlap,
                                            const std::function<void()>& step) {
    std::vector<CropSegment> out;
    const double s = p.scale, xo = p.x_offset, yo = p.y_offset, g = kCropMarkGap;
    const int PW = p.width, PH = p.height;
    auto line = [&](int x1, int y1, int x2, int y2) { out.push_back({false, x1, y1, x2, y2}); };
    auto gap = [&](int x1, int y1, int x2, int y2) { out.push_back({true, x1, y1, x2, y2}); };
    auto handBack = [&] {
        // Calling an empty std::function throws, so a missing step is skipped.
        if (step) step();
    };

    for (const CropFrame& f : frames) {
        if (f.page == p.page) {
            const double x = f.x, y = f.y, w = f.w, h = f.h;
            // R and B are the last pixels inside the frame, hence the 1 taken off. With scale 2,
            // offset 10, x 20 and w 50, L is 50 and R is 149, while the gap after the frame runs
            // from 150 to 164.
            const int L = whole(x * s + xo), R = whole(x * s + xo + w * s - 1);
            const int T = whole(y * s + yo), B = whole(y * s + yo + h * s - 1);
            line(L, 0, L, PH);
            line(R, 0, R, PH);
            line(0, T, PW, T);
            line(0, B, PW, B);

            // The gaps beside the frame's own corners.
            const int above = whole(y * s + yo - g * s), below = whole(y * s + yo + h * s),
                      belowEnd = whole(y * s + yo + h * s + g * s);
            const int before = whole(x * s + xo - g * s), after = whole(x * s + xo + w * s),
                      afterEnd = whole(x * s + xo + w * s + g * s);
            gap(L, above, L, T);
            gap(L, below, L, belowEnd);
            gap(R, above, R, T);
            gap(R, below, R, belowEnd);
            gap(before, T, L, T);
            gap(after, T, afterEnd, T);
            gap(before, B, L, B);
            gap(after, B, afterEnd, B);

            // The gaps around every frame of the page that the lines run into.
            for (const CropFrame& o : frames) {
                // The frame itself passes here too. With rect_overlap its right and bottom strips
                // start at its own excluded edges and miss, so its corner gaps have to be added
                // before this loop.
                if (o.page == p.page) {
                    const double xj = o.x, yj = o.y, wj = o.w, hj = o.h;
                    const int oBx2 = o.x + o.w, oBy2 = o.y + o.h;
                    const int jAbove = whole(yj * s + yo - g * s), jTop = whole(yj * s + yo),
                              jBelow = whole(yj * s + yo + hj * s),
                              jBelowEnd = whole(yj * s + yo + hj * s + g * s);
                    const int jBefore = whole(xj * s + xo - g * s), jLeft = whole(xj * s + xo),
                              jAfter = whole(xj * s + xo + wj * s),
                              jAfterEnd = whole(xj * s + xo + wj * s + g * s);
                    if (overlap(f.x, 0, f.x + 1, PH, o.x, o.y, oBx2, oBy2)) {
                        gap(L, jAbove, L, jTop);
                        gap(L, jBelow, L, jBelowEnd);
                    }
                    if (overlap(f.x + f.w, 0, f.x + f.w + 1, PH, o.x, o.y, oBx2, oBy2)) {
                        gap(R, jAbove, R, jTop);
                        gap(R, jBelow, R, jBelowEnd);
                    }
                    if (overlap(0, f.y, PW, f.y + 1, o.x, o.y, oBx2, oBy2)) {
                        gap(jBefore, T, jLeft, T);
                        gap(jAfter, T, jAfterEnd, T);
                    }
                    if (overlap(0, f.y + f.h, PW, f.y + f.h + 1, o.x, o.y, oBx2, oBy2)) {
                        gap(jBefore, B, jLeft, B);
                        gap(jAfter, B, jAfterEnd, B);
                    }
                }
                // With 3 frames, 2 of them on the page, step runs 6 times here and 3 times below.
                handBack();
            }
        }
        handBack();
    }
    return out;
}

} // namespace pagelayout
