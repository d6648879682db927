/*
 * Turns page settings into places on the page picture: picture size, guides and shadow come out in
 * pixels, caption places in points. Nothing is stored between calls, so values that must carry
 * over from page to page come in as an argument and go back in the result. The punch margins also
 * narrow the span in which both caption lines are aligned.
 */
#include "pagelayout/layout_render_geometry.h"

#include <QLatin1String>

#include "platform/numbers.h"

using veluma::whole;

namespace pagelayout {

PagePictureGeometry page_picture_geometry(const QString& mode, bool file_page_margins,
                                          const veluma::PaperPoints& setup, double scale) {
    PagePictureGeometry g;
    if (mode == kFile && file_page_margins) {
        g.width = whole(setup.pageWidth * scale);
        g.height = whole(setup.pageHeight * scale);
        // The sign flips because the paper's edge is measured from the printable corner: a
        // pageLeft of -18 at scale 2 gives 36.
        g.x_offset = whole(setup.pageLeft * scale * -1);
        g.y_offset = whole(setup.pageTop * scale * -1);
    } else {
        g.width = whole(setup.printWidth * scale);
        g.height = whole(setup.printHeight * scale);
    }
    return g;
}

PunchMargins punch_margins(bool punch_on, const QString& location, int page,
                           PunchMargins previous) {
    if (!punch_on) return {};
    if (location == QLatin1String("Left")) return {kPunchMargin, 0};
    if (location == QLatin1String("Right")) return {0, kPunchMargin};
    // Page 1 gets {35, 0}, page 2 gets {0, 35}.
    if (location == QLatin1String("Book"))
        return page % 2 == 1 ? PunchMargins{kPunchMargin, 0} : PunchMargins{0, kPunchMargin};
    return previous;
}

PunchGuides punch_guides(const QString& location, int page, int width, int height) {
    PunchGuides g;
    bool left = false, right = false;
    if (location == QLatin1String("Left"))
        left = true;
    else if (location == QLatin1String("Right"))
        right = true;
    else if (location == QLatin1String("Book"))
        (page % 2 == 1 ? left : right) = true;
    // The tops are still zero here, so x must be checked first.
    if (!left && !right) return g;
    g.x = left ? 9 : whole(width - 17.5 - 8);
    g.tops = {whole(height * 0.15), whole(height / 2.0), whole(height * 0.85)};
    return g;
}

veluma::CaptionSpanPoints caption_span(int printable_width, PunchMargins punch) {
    return {punch.left, double(printable_width - punch.left), printable_width - punch.right};
}

CaptionMetrics measure_caption(const CaptionInput& in, CaptionMetrics m) {
    const double main = in.main_size, sub = in.sub_size, gap = in.sub_gap;
    const veluma::CaptionSpanPoints span = caption_span(in.printable_width, in.punch);
    if (in.sub_caption) {
        // Sizes 20 and 10 with gap 4 give band 44, y_main 44 - 12 - 7 = 25 and y_sub 39.
        m.band = in.main_size + 10 + in.sub_size + in.sub_gap;
        const double B = m.band;
        m.y_main = whole(B - (B - main) / 2 - (sub + gap) / 2);
        m.y_sub = m.y_main + in.sub_gap + in.sub_size;
        m.x_sub = veluma::captionLineXPoints(in.alignment, span, in.sub_width, m.x_sub);
    } else {
        // The sub caption's places keep their previous values here.
        m.band = in.main_size + 10;
        const double B = m.band;
        m.y_main = whole(B - (B - main) / 2);
    }
    m.x_main = veluma::captionLineXPoints(in.alignment, span, in.main_width, m.x_main);
    return m;
}

FrameShadow frame_shadow(int shadow_size, double scale) {
    FrameShadow s;
    s.grow = shadow_size * scale;
    s.size = whole(s.grow);
    // The halving is integer division: size 5 at scale 1 gives offset 5 - 2 = 3.
    s.offset = whole(s.grow - (s.size / 2));
    return s;
}

} // namespace pagelayout
