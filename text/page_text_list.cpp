/*
 * Loads the drawing engine from a page text, finds the selected one, and writes an edited entry
 * into the list. A commit checks for empty words first, measures the text, then picks a new slot
 * or the selected item, and rewrites that item in one call. A refused commit leaves the list as it
 * was.
 */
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

pagetext* selectedPageText(PageTextState& s) {
    // Being in use is tested against text_pointer, not text_count, because objects kept for reuse
    // lie beyond it.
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
    // Empty parts count, so a blank line adds to the height: "a", 13, 13, "b" gives three lines,
    // and a trailing 13 adds one more.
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
    // Tested before takePageTextSlot, which would otherwise use up a place for nothing.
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
