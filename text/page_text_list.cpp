#include "text/page_text_list.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QStringList>

#include "platform/numbers.h"

namespace veluma {

void loadEngine(draw_textBWS& d, const pagetext& item, double scale) {
    d.forecolor = item.t_color();
    d.textfont = item.font();
    d.textsize = whole(item.font_size() * scale);
    d.text = item.words();
    d.justification = item.justification();
    d.rotation = static_cast<float>(item.rotation());
}

void drawPageTexts(const PageTextState& s, draw_textBWS& d, Graphics& g, int page, double scale,
                   int ox, int oy) {
    for (int i = 1; i <= s.text_pointer; ++i) {
        const pagetext* item = s.text_box[i].get();
        if (!item || item->page() != page) continue;
        loadEngine(d, *item, scale);
        d.draw_text(g, whole(item->x_pt() * scale + ox), whole(item->y_pt() * scale + oy), true);
    }
}

int pageTextAt(const PageTextState& s, draw_textBWS& d, Graphics& g, int page, int xPt, int yPt) {
    int hit = 0;
    for (int i = 1; i <= s.text_pointer; ++i) {
        const pagetext* item = s.text_box[i].get();
        if (!item || item->page() != page) continue;
        loadEngine(d, *item);
        d.draw_text(g, item->x_pt(), item->y_pt(), false);
        if (d.inside_poly(xPt, yPt)) hit = i;
    }
    return hit;
}

std::array<QPoint, 4> pageTextOutline(draw_textBWS& d, Graphics& g, const pagetext& item,
                                      int printableWidth, int printableHeight, int canvasWidth,
                                      int canvasHeight) {
    loadEngine(d, item);
    d.draw_text(g, item.x_pt(), item.y_pt(), false);
    std::array<QPoint, 4> corners;
    if (printableWidth <= 0 || printableHeight <= 0 || canvasWidth <= 0 || canvasHeight <= 0)
        return corners;
    const double sx = static_cast<double>(printableWidth) / canvasWidth;
    const double sy = static_cast<double>(printableHeight) / canvasHeight;
    for (int c = 0; c < 4; ++c)
        corners[c] = QPoint(whole(d.d_rect[1 + 2 * c] / sx), whole(d.d_rect[2 + 2 * c] / sy));
    return corners;
}

void dragPageText(pagetext& item, int dx, int dy, int printableWidth, int printableHeight,
                  int canvasWidth, int canvasHeight) {
    if (canvasWidth <= 0 || canvasHeight <= 0) return;
    item.load_x_pt(item.x_pt() + whole(static_cast<double>(dx) * printableWidth / canvasWidth));
    item.load_y_pt(item.y_pt() + whole(static_cast<double>(dy) * printableHeight / canvasHeight));
}

bool nudgePageText(pagetext& item, int keyCode) {
    switch (keyCode) {
    case 28:
        item.load_x_pt(item.x_pt() - 1);
        return true;
    case 29:
        item.load_x_pt(item.x_pt() + 1);
        return true;
    case 30:
        item.load_y_pt(item.y_pt() - 1);
        return true;
    case 31:
        item.load_y_pt(item.y_pt() + 1);
        return true;
    default:
        return false;
    }
}

pagetext* selectedPageText(PageTextState& s) {
    if (s.text_selected < 1 || s.text_selected > s.text_pointer) return nullptr;
    return s.text_box[s.text_selected].get();
}

PageTextMeasure measurePageText(Graphics& g, const QString& font, int size, const QString& words) {
    g.TextFont = font;
    g.TextSize = size;
    g.Bold = false;
    g.Italic = false;
    g.Underline = false;
    const QFont f = g.font();
    const QFontMetricsF metrics(f);
    PageTextMeasure m;
    const QStringList lines = words.split(QChar(13), Qt::KeepEmptyParts);
    m.lines = static_cast<int>(lines.size());
    for (const QString& line : lines)
        m.x_size = std::max(m.x_size, whole(metrics.horizontalAdvance(line)));
    m.y_size = m.lines * g.TextHeight();
    return m;
}

int commitPageText(PageTextState& s, Graphics& measuring, const PageTextEntry& entry, int rotation,
                   int newX, int newY, CommitOutcome* outcome) {
    auto result = [outcome](CommitOutcome o, int idx) {
        if (outcome) *outcome = o;
        return idx;
    };
    if (entry.words.isEmpty()) return result(CommitOutcome::Empty, 0);
    const PageTextMeasure m = measurePageText(measuring, entry.font, entry.font_size, entry.words);
    int idx, x, y;
    if (!s.caption_edit) {
        idx = takePageTextSlot(s);
        if (idx == 0) return result(CommitOutcome::Full, 0);
        x = newX;
        y = newY;
    } else {
        // The text being changed may have gone since the editor opened on it.
        pagetext* item = selectedPageText(s);
        if (!item) return result(CommitOutcome::Gone, 0);
        idx = s.text_selected;
        x = item->x_pt();
        y = item->y_pt();
    }
    s.text_box[idx]->loader(entry.font, entry.font_size, entry.justification, x, y, entry.page,
                            m.x_size, m.y_size, entry.color, entry.words, m.lines, rotation);
    return result(CommitOutcome::Committed, idx);
}

} // namespace veluma
