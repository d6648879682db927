/*
 * Arranges the frame records of a PageLayoutState in place, using slots 1 to layout_pointer, none
 * of which may be null. Sorting puts the largest diagonal first, placement then gives each frame
 * the first free spot beside or below the earlier ones, and centring shifts each page's frames
 * together. Sorting resets the page of the records it exchanges, so it belongs before placement.
 * placeFrames returns the page count without storing it, while centreFrames reads
 * layout_page_count, so the caller must store the count in between. The yield and log callbacks
 * are optional.
 */
#include "pagelayout/placement.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"
#include "text/caption_wrap.h"

using veluma::whole;

namespace pagelayout {

namespace {

void say(const PlacementOptions& o, const QString& text) {
    if (o.log) o.log(text);
}

// Calling an empty std::function throws, hence the test.
void pause(const std::function<void()>& yield) {
    if (yield) yield();
}

// Rewrites the frame's page and position, every other value kept.
void moveFrame(p_layout& f, int page, int x, int y) {
    f.loader(page, x, y, f.rot(), f.x_size(), f.y_size(), f.image(), f.mask(), f.rot_m(), f.cx_pt(),
             f.cy_pt(), f.cx_size(), f.cy_size(), f.over(), f.rot_o(), f.cap());
}

} // namespace

// Touching edges do not count as overlap, so a frame may begin exactly where another box ends.
bool rectOverlap(int t1, int l1, int b1, int r1, int t2, int l2, int b2, int r2) {
    if (b1 <= t2 || b2 <= t1) return false;
    if (r1 <= l2 || r2 <= l1) return false;
    return true;
}

// A page caption of 12 starts the frames at 22; with a sub-caption of 10 and a gap of 4 they start
// at 36. The sub-caption sizes count only when there is a page caption.
int topStart(bool pageCaption, bool subCaption, int captionSize, int subCaptionSize,
             int subCaptionGap) {
    if (!pageCaption) return 1;
    if (subCaption) return captionSize + 10 + subCaptionSize + subCaptionGap;
    return captionSize + 10;
}

// "Left" keeps 35 free on all pages, "Book" only on odd ones: 35 on page 1 and 0 on page 2. Any
// other location leaves no room at the left.
int leftStart(const PlacementOptions& o, int page) {
    if (!o.punch) return 0;
    if (o.punchLocation == QLatin1String("Left")) return 35;
    if (o.punchLocation == QLatin1String("Book")) return page % 2 == 1 ? 35 : 0;
    return 0;
}

int captionRoom(int captionSize, const CaptionMeasure& captionWidth, const p_layout& f) {
    const QString cap = f.cap();
    if (cap.isEmpty()) return 0;
    // The caption's lines as its label wraps them under the frame's whole width.
    const veluma::CaptionWidth width = [&captionWidth](const QString& text) {
        return captionWidth ? double(captionWidth(text)) : 0.0;
    };
    const int lines = int(veluma::wrapCaptionLines(cap, f.x_size_i(), width).size());
    const double cs = captionSize;
    // At size 10 a single line takes 15, and three lines take 30 + 6 + 5 = 41.
    return lines <= 1 ? whole(cs + cs / 2) : whole(lines * cs + 2.0 * lines + cs / 2);
}

// The box is the frame with all that hangs on it: the shadow at the right and bottom, then the
// name line and the wrapped caption below. A frame 100 wide at x 10 with a shadow of 5 ends at
// 115.
FrameBox frameBox(const PlacementOptions& o, int x, int y, const p_layout& f) {
    FrameBox b;
    b.top = y;
    b.left = x;
    b.right = whole(double(x) + f.x_size()) + o.shadow;
    b.bottom = whole(double(y) + f.y_size()) + o.shadow;
    if (o.names) b.bottom = whole(double(b.bottom) + o.nameSize + o.nameSize / 2.0);
    b.bottom += captionRoom(o.captionSize, o.captionWidth, f);
    return b;
}

// One step past the right edge that frameBox gives: x 10, width 100, step 4 and shadow 5 make 119,
// against a box edge of 115.
int upperRightX(const PlacementOptions& o, const p_layout& k) {
    return whole(double(k.x_pt()) + k.x_size() + o.step) + o.shadow;
}

// Adds the same parts as the bottom edge in frameBox, plus the step. The two must change together,
// or a frame set below another would overlap it or stand at the wrong distance.
int lowerLeftY(const PlacementOptions& o, const p_layout& k) {
    int y = whole(double(k.y_pt()) + k.y_size() + o.step) + o.shadow;
    if (o.names) y = whole(double(y) + o.nameSize + o.nameSize / 2.0);
    return y + captionRoom(o.captionSize, o.captionWidth, k);
}

// Tests frame n at x, y against the frames in lower slots only, so those must already have their
// places. top and left are the page's starting corner and matter only to a frame that is too
// large.
bool frameFits(const PageLayoutState& s, const PlacementOptions& o, int n, int x, int y, int page,
               int top, int left) {
    const FrameBox c = frameBox(o, x, y, *s.box[n]);
    // Only the right and bottom edges are tested, and an edge exactly on the limit still fits.
    const bool inside = c.right <= o.printWidth && c.bottom <= o.printHeight;

    if (inside) {
        say(o, QStringLiteral("Meets Basic Fit"));
        for (int k = 1; k < n; ++k) {
            const p_layout& e = *s.box[k];
            if (e.page() == page) {
                const FrameBox b = frameBox(o, e.x_pt(), e.y_pt(), e);
                say(o, QStringLiteral("T1=") + QString::number(b.top));
                say(o, QStringLiteral("L1=") + QString::number(b.left));
                say(o, QStringLiteral("B1=") + QString::number(b.bottom));
                say(o, QStringLiteral("R1=") + QString::number(b.right));
                say(o, QStringLiteral("T2=") + QString::number(c.top));
                say(o, QStringLiteral("L2=") + QString::number(c.left));
                say(o, QStringLiteral("B2=") + QString::number(c.bottom));
                say(o, QStringLiteral("R2=") + QString::number(c.right));
                if (rectOverlap(b.top, b.left, b.bottom, b.right, c.top, c.left, c.bottom,
                                c.right)) {
                    say(o, QStringLiteral("Images Overlap"));
                    return false;
                }
            }
            pause(o.yield);
        }
        say(o, QStringLiteral("Image Fits"));
        return true;
    }

    // Too large for the printable area: only a page's corner free of other frames takes it.
    say(o, QStringLiteral("Checking For Oversize Fit"));
    // Accepting an oversize frame at the corner is what ends the page search in placeFrames;
    // refused everywhere, it would be tried on page after page without end.
    if (x != left || y != top) return false;
    for (int k = 1; k < n; ++k) {
        const p_layout& e = *s.box[k];
        if (e.page() == page) {
            const FrameBox b = frameBox(o, e.x_pt(), e.y_pt(), e);
            if (rectOverlap(b.top, b.left, b.bottom, b.right, c.top, c.left, c.bottom, c.right))
                return false;
        }
        pause(o.yield);
    }
    return true;
}

// Returns the number of pages used, 1 even when there are no frames. Each frame searches again
// from page 1, so a small later frame can fill a space left on an early page.
int placeFrames(PageLayoutState& s, const PlacementOptions& o) {
    say(o, QStringLiteral("step_size=") + QString::number(o.step));
    if (s.layout_pointer < 1) return 1;

    // The first frame takes the corner of page 1 untested, even when it is too large.
    moveFrame(*s.box[1], 1, leftStart(o, 1), o.top);
    int count = 1;

    for (int i = 2; i <= s.layout_pointer; ++i) {
        // No upper limit is needed: the earlier frames fill a finite number of pages, and on an
        // empty page frameFits accepts the corner for any size.
        for (int p = 1;; ++p) {
            const int left = leftStart(o, p);
            say(o, QStringLiteral("Check Top Left"));
            if (frameFits(s, o, i, left, o.top, p, o.top, left)) {
                moveFrame(*s.box[i], p, left, o.top);
                // The count needs raising only here, because a page beyond it is still empty and
                // its first frame goes to the corner.
                count = std::max(count, p);
                break;
            }
            bool placed = false;
            // Each earlier frame on this page offers two spots, first to its right at the same
            // top, then below it at the same left edge. The first spot that fits is taken.
            for (int k = 1; k < i && !placed; ++k) {
                const p_layout& e = *s.box[k];
                if (e.page() == p) {
                    const int rx = upperRightX(o, e), ry = e.y_pt();
                    say(o, QStringLiteral("Check Upper Right"));
                    if (frameFits(s, o, i, rx, ry, p, o.top, left)) {
                        moveFrame(*s.box[i], p, rx, ry);
                        placed = true;
                    } else {
                        const int lx = e.x_pt(), ly = lowerLeftY(o, e);
                        say(o, QStringLiteral("Check Lower Left"));
                        if (frameFits(s, o, i, lx, ly, p, o.top, left)) {
                            moveFrame(*s.box[i], p, lx, ly);
                            placed = true;
                        }
                    }
                }
                pause(o.yield);
            }
            pause(o.yield);
            if (placed) break;
        }
        pause(o.yield);
    }
    return count;
}

double frameDiagonal(float w, float h) {
    // The sum is formed in float, so sizes that differ very little can come out equal, and the
    // sort then leaves them in their order.
    const float sum = w * w + h * h;
    return std::sqrt(double(sum));
}

// Compares neighbours and starts again from slot 1 after each exchange. Diagonals 3, 5, 4 become
// 5, 3, 4, then 5, 4, 3, and a pass without an exchange ends the loop.
void sortFramesBySize(PageLayoutState& s, const std::function<void()>& yield) {
    const int n = s.layout_pointer;
    if (n <= 1) return;
    int i = 1;
    for (;;) {
        p_layout& a = *s.box[i];
        p_layout& b = *s.box[i + 1];
        // The comparison must stay strict: exchanging equal frames would restart the pass for
        // ever.
        if (frameDiagonal(a.x_size(), a.y_size()) < frameDiagonal(b.x_size(), b.y_size())) {
            // A copy by value, since a refers to the record that the next call overwrites.
            const p_layout first = a;
            // The values are exchanged while the record objects stay in their slots. Both get page
            // 1, and placement gives them their real page later.
            a.loader(1, b.x_pt(), b.y_pt(), b.rot(), b.x_size(), b.y_size(), b.image(), b.mask(),
                     b.rot_m(), b.cx_pt(), b.cy_pt(), b.cx_size(), b.cy_size(), b.over(), b.rot_o(),
                     b.cap());
            b.loader(1, first.x_pt(), first.y_pt(), first.rot(), first.x_size(), first.y_size(),
                     first.image(), first.mask(), first.rot_m(), first.cx_pt(), first.cy_pt(),
                     first.cx_size(), first.cy_size(), first.over(), first.rot_o(), first.cap());
            // The selection follows its frame to the new slot.
            if (s.selected == i + 1)
                s.selected = i;
            else if (s.selected == i)
                s.selected = i + 1;
            i = 1;
        } else {
            ++i;
        }
        if (yield) yield();
        if (i >= n) return;
    }
}

// Meant to run once on fresh positions, because the extent is measured from the page's origin.
// With a print width of 600 and frames reaching 500, the shift is 50; a second run would see 550
// and add another 25.
void centreFrames(PageLayoutState& s, const CentringOptions& o) {
    if (s.layout_pointer == 0) return;
    auto say = [&](const QString& text) {
        if (o.log) o.log(text);
    };
    for (int p = 1; p <= s.layout_page_count; ++p) {
        int X = 0, Y = 0;
        for (int k = 1; k <= s.layout_pointer; ++k) {
            const p_layout& f = *s.box[k];
            if (f.page() == p) {
                const double right = double(f.x_pt()) + f.x_size();
                // A caption's lines hang below its frame: they stay on the page.
                const double bottom =
                    double(f.y_pt()) + f.y_size() + captionRoom(o.captionSize, o.captionWidth, f);
                if (X < right) X = whole(right);
                if (Y < bottom) Y = whole(bottom);
            }
            pause(o.yield);
        }
        // Added once for the page, after the largest extent is known. nameSize counts without any
        // test of whether names are shown.
        X += o.shadow;
        Y += o.shadow + o.nameSize;
        say(QStringLiteral("Max X=") + QString::number(X));
        say(QStringLiteral("Max Y=") + QString::number(Y));
        say(QStringLiteral("Paper Width=") + QString::number(o.paperWidth));
        say(QStringLiteral("Paper Height=") + QString::number(o.paperHeight));
        say(QStringLiteral("Print Width=") + QString::number(o.printWidth));
        say(QStringLiteral("Print Height=") + QString::number(o.printHeight));
        // Half the free space, but never negative: frames reaching past the printable area stay
        // where they are and are not pushed off the left or top edge.
        const int dx = std::max(0, whole((o.printWidth - X) / 2.0));
        const int dy = std::max(0, whole((o.printHeight - Y) / 2.0));
        for (int k = 1; k <= s.layout_pointer; ++k) {
            p_layout& f = *s.box[k];
            // Every frame of the page gets the same shift, so the gaps between them do not change.
            if (f.page() == p) moveFrame(f, p, f.x_pt() + dx, f.y_pt() + dy);
            pause(o.yield);
        }
        pause(o.yield);
    }
}

} // namespace pagelayout
