// The positioning options of the Page Layout page's "Layout Options" group:
// the snap grid that dragging, dropping and the arrow keys use, the
// hole-punch margin with its side, and the centring of each page's frames.

#include "pagelayout/option_buttons.h"

using namespace pagelayout;

namespace {

// The grid and caption for a row of the snap button, by its first character;
// any other row leaves both as they are.
void takeSnapRow(Window1& w) {
    const QString row = chosenRow(w.pl_snap_option);
    const QChar c = row.isEmpty() ? QChar() : row.at(0);
    int grid = 0;
    QString caption;
    if (c == QLatin1Char('6'))
        grid = 6, caption = QStringLiteral(" 6");
    else if (c == QLatin1Char('1'))
        grid = 12, caption = QStringLiteral(" 12");
    else if (c == QLatin1Char('2'))
        grid = 24, caption = QStringLiteral(" 24");
    else if (c == QLatin1Char('N'))
        grid = 1, caption = QStringLiteral(" No");
    if (grid == 0) return;
    w.snap_delta = grid;
    w.pl_snap_option->setCaption(caption);
}

} // namespace

void Window1::pl_snap_option_Open() {
    openRows(pl_snap_option, "6pt Snap,12pt Snap,24pt Snap,No Snap", 0);
    takeSnapRow(*this);
}

// The grid acts on the next drag, drop or arrow key; nothing is redrawn.
void Window1::pl_snap_option_Action() {
    takeSnapRow(*this);
}

void Window1::pl_punch_off_Action() {
    bkgnd_image_needs_refresh = true;
    replace(*this);
}

void Window1::BevelButton1_Open() {
    openRows(BevelButton1, "Right,Left,Book", 1);
    layout_punch_location = chosenRow(BevelButton1);
    BevelButton1->setCaption(captionByWord(layout_punch_location));
}

void Window1::BevelButton1_Action() {
    layout_punch_location = chosenRow(BevelButton1);
    BevelButton1->setCaption(captionByWord(layout_punch_location));
    replace(*this);
}

void Window1::pl_center_layout_Action() {
    replace(*this);
}
