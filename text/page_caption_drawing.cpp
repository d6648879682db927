#include "text/page_caption_drawing.h"

#include "platform/numbers.h"

namespace veluma {

namespace {

void setLine(Graphics& g, const PageCaptionSettings& s, bool sub, double scale) {
    g.TextFont = sub ? s.sub_caption_font : s.pg_caption_font;
    g.TextSize = whole((sub ? s.sub_caption_size : s.pg_caption_size) * scale);
    g.Bold = sub ? s.cap_sub_bold : s.cap_main_bold;
    g.Italic = sub ? s.cap_sub_italic : s.cap_main_italic;
    g.Underline = sub ? s.cap_sub_underline : s.cap_main_underline;
}

} // namespace

double pageCaptionLineWidth(Graphics& g, const PageCaptionSettings& s, bool sub) {
    setLine(g, s, sub, 1.0);
    return g.StringWidth(sub ? s.sub_captiontext : s.captiontext);
}

void drawPageCaptionLines(Graphics& g, const PageCaptionSettings& s, double scale, QPoint main,
                          QPoint sub) {
    g.ForeColor = s.pg_caption_clr;
    setLine(g, s, false, scale);
    g.DrawString(s.captiontext, main.x(), main.y());
    if (s.pg_sub_caption) {
        setLine(g, s, true, scale);
        g.DrawString(s.sub_captiontext, sub.x(), sub.y());
    }
    g.Bold = g.Italic = g.Underline = false;
}

} // namespace veluma
