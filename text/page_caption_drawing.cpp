#include "text/page_caption_drawing.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include <QFontMetrics>

#include "platform/numbers.h"

namespace veluma {

namespace {

void setLine(Graphics& g, const PageCaptionSettings& s, bool sub, double scale) {
    g.TextFont = sub ? s.sub_caption_font : s.pg_caption_font;
    g.TextSize = whole((sub ? s.sub_caption_points : s.pg_caption_points) * scale);
    g.Bold = sub ? s.cap_sub_bold : s.cap_main_bold;
    g.Italic = sub ? s.cap_sub_italic : s.cap_main_italic;
    g.Underline = sub ? s.cap_sub_underline : s.cap_main_underline;
}

// The columns a line covers from its start, in pixels: its advance and its
// ink, which a slanted or overhanging letter takes a little past the advance.
std::pair<int, int> lineExtent(const Graphics& g, const QString& text) {
    const QFontMetrics metrics(g.font());
    const QRect ink = metrics.boundingRect(text);
    return {std::min(0, ink.left()), std::max(metrics.horizontalAdvance(text), ink.right() + 1)};
}

// Draws one line at its place, or, when at its size times the scale it would
// pass an edge of within, smaller until it fits there beside the anchor of its
// alignment: a left-aligned line keeps its start, a centred one its middle and
// a right-aligned one its end, each where the width at its own size put it.
void drawLine(Graphics& g, const PageCaptionSettings& s, bool sub, double scale, QPoint place,
              const std::optional<PixelSpan>& within) {
    const QString& text = sub ? s.sub_captiontext : s.captiontext;
    // The width the placement aligned the line by, in pixels.
    const double placed = pageCaptionLineWidth(g, s, sub) * scale;
    setLine(g, s, sub, scale);
    int x = place.x();
    auto [from, to] = lineExtent(g, text);
    if (within && (x + from < within->left || x + to > within->right)) {
        // The last alignment set decides, as in the placement; none keeps the start.
        const CaptionAlignment a = captionAlignment(s);
        enum class Anchor { Start, Middle, End } anchor = Anchor::Start;
        if (a.center) anchor = Anchor::Middle;
        if (a.right) anchor = Anchor::End;
        const double left = within->left, right = within->right;
        const double at = anchor == Anchor::Start    ? x
                          : anchor == Anchor::Middle ? x + placed / 2
                                                     : x + placed;
        double room = anchor == Anchor::Start ? right - at
                      : anchor == Anchor::End ? at - left
                                              : 2 * std::min(at - left, right - at);
        // An anchor outside the area leaves the area's whole width.
        if (room <= 0) room = right - left;
        while (g.TextSize > 1 && to - from > room) {
            --g.TextSize;
            std::tie(from, to) = lineExtent(g, text);
        }
        const double width = g.StringWidth(text);
        const double start = anchor == Anchor::Start    ? at
                             : anchor == Anchor::Middle ? at - width / 2
                                                        : at - width;
        x = whole(std::clamp(start, left - from, std::max(left - from, right - to)));
    }
    g.DrawString(text, x, place.y());
}

} // namespace

double pageCaptionLineWidth(Graphics& g, const PageCaptionSettings& s, bool sub) {
    setLine(g, s, sub, 1.0);
    return g.StringWidth(sub ? s.sub_captiontext : s.captiontext);
}

void drawPageCaptionLines(Graphics& g, const PageCaptionSettings& s, double scale, QPoint main,
                          QPoint sub, std::optional<PixelSpan> within) {
    g.ForeColor = s.pg_caption_clr;
    drawLine(g, s, false, scale, main, within);
    if (s.pg_sub_caption) drawLine(g, s, true, scale, sub, within);
    g.Bold = g.Italic = g.Underline = false;
}

} // namespace veluma
