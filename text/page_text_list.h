#pragma once
// What the page layout does with its page texts, apart from any widget:
// loading the text engine from an item, finding the selected one, measuring
// and committing what the page text editor holds.

#include <QColor>
#include <QString>

#include "platform/picture.h"
#include "text/draw_text_bws.h"
#include "text/page_text_state.h"

namespace veluma {

// Gives the engine the six settings of item, its size times scale.
void loadEngine(draw_textBWS& d, const pagetext& item, double scale = 1.0);

// The selected page text in use, or nullptr when the selection names none.
pagetext* selectedPageText(PageTextState& s);

// What the page text editor commits: every value of an item but its anchor.
struct PageTextEntry {
    QString font;
    int font_size = 0;
    int justification = 1;
    int page = 1;
    QColor color{0, 0, 0};
    QString words;
};

// Measures words in font and size (plain style) with g: the widest line, the
// sum of the line heights, and the number of lines.
struct PageTextMeasure {
    int x_size = 0;
    int y_size = 0;
    int lines = 1;
};
PageTextMeasure measurePageText(Graphics& g, const QString& font, int size, const QString& words);

enum class CommitOutcome { Committed, Empty, Full, Gone };

// Commits entry: with s.caption_edit false as a new page text anchored at
// (newX, newY), refused when 99 are in use; with it true into the selected
// page text, which keeps its anchor, and only while that text is still in
// use. Returns the committed index (0 for none) and why.
int commitPageText(PageTextState& s, Graphics& measuring, const PageTextEntry& entry, int rotation,
                   int newX, int newY, CommitOutcome* outcome = nullptr);

} // namespace veluma
