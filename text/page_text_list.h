#pragma once
// What the page layout does with its page texts, apart from any widget:
// loading the text engine from an item, drawing a page's texts, hit-testing
// them, their outline in canvas pixels, and moving the selected one.

#include <array>

#include <QColor>
#include <QPoint>
#include <QString>

#include "platform/picture.h"
#include "text/draw_text_bws.h"
#include "text/page_text_state.h"

namespace veluma {

// Gives the engine the six settings of item, its size times scale.
void loadEngine(draw_textBWS& d, const pagetext& item, double scale = 1.0);

// Draws the page texts of page in list order (a later one over an earlier
// one) at scale, the anchors shifted by (ox, oy) pixels of g.
void drawPageTexts(const PageTextState& s, draw_textBWS& d, Graphics& g, int page, double scale,
                   int ox, int oy);

// Index of the page text of page under the point (points of the printable
// area): the last hit in list order, 0 for none. Leaves the engine's corners
// as the last item laid out.
int pageTextAt(const PageTextState& s, draw_textBWS& d, Graphics& g, int page, int xPt, int yPt);

// Lays out item unscaled and returns its four turned corners converted to
// canvas pixels: corner / (printable size / canvas size), each made whole.
std::array<QPoint, 4> pageTextOutline(draw_textBWS& d, Graphics& g, const pagetext& item,
                                      int printableWidth, int printableHeight, int canvasWidth,
                                      int canvasHeight);

// Moves item by a drag of (dx, dy) canvas pixels converted to points.
void dragPageText(pagetext& item, int dx, int dy, int printableWidth, int printableHeight,
                  int canvasWidth, int canvasHeight);

// Moves item one point for an arrow key (28 left, 29 right, 30 up, 31 down);
// false for any other key.
bool nudgePageText(pagetext& item, int keyCode);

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
