#pragma once
// The family of small menu buttons in the Page Layout page's "Layout Options"
// group, and the two ways an option change reaches the page: placing the
// frames again, or only redrawing the page shown.

#include <QScrollBar>
#include <QStringList>

#include "mainwindow/window1.h"
#include "platform/numbers.h"

namespace pagelayout {

// "9 pt" -> "9", "Left Justified" -> "Left".
inline QString firstWord(const QString& row) {
    return row.section(QLatin1Char(' '), 0, 0);
}

// The text of the chosen row, empty when none is chosen.
inline QString chosenRow(const veluma::BevelButton* b) {
    return b && b->MenuValue() >= 0 && b->MenuValue() < b->MenuCount() ? b->List(b->MenuValue())
                                                                       : QString();
}

// Caption rules of the family: a blank and the row's first word, or a blank
// and its first character.
inline QString captionByWord(const QString& row) {
    return QLatin1Char(' ') + firstWord(row);
}
inline QString captionByLetter(const QString& row) {
    return QLatin1Char(' ') + row.left(1);
}

// The number a size row stands for ("21 pt" -> 21).
inline int rowNumber(const QString& row) {
    return veluma::CLong(firstWord(row));
}

// Fills a button's menu from a comma-separated list and chooses the starting row.
inline void openRows(veluma::BevelButton* b, const char* rows, int start) {
    b->DeleteAllRows();
    for (const QString& r : QString::fromLatin1(rows).split(QLatin1Char(',')))
        b->AddRow(r);
    b->setMenuValue(start);
}

// Re-place: the automatic placement runs again keeping the selection (in
// manual layout only the page shown is redrawn).
inline void replace(Window1& w) {
    w.call_layout(true);
}

// Redraw: the page shown is composed again and drawn.
inline void redraw(Window1& w) {
    w.window_refresh = true;
    w.panel_page_layout(w.page_layout_sb ? w.page_layout_sb->value() : 1, veluma::kScreen);
}

} // namespace pagelayout
