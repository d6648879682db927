// The file-name and caption lines of the Page Layout page's "Layout Options"
// group: the file name's size and font, the frames' captions' colour,
// alignment, size and font, and the page caption.

#include <algorithm>

#include "pagelayout/option_buttons.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "text/caption_menu_rows.h"
#include "text/caption_window.h"

using namespace pagelayout;

namespace {

// Lists the installed fonts from the second one on (the system's first font
// is not offered), chooses "Geneva" (or the font that stands in for it) or
// else the first row, and keeps the chosen name in `property`.
void openFontRows(veluma::BevelButton* b, QString& property) {
    const QStringList fonts = veluma::fontMenuRows();
    b->DeleteAllRows();
    for (const QString& font : fonts)
        b->AddRow(font);
    const int chosen = std::max(0, veluma::fontMenuRow(fonts, QStringLiteral("Geneva")));
    b->setMenuValue(b->MenuCount() > 0 ? chosen : -1);
    property = chosenRow(b);
}

int captionPositionForRow(const QString& row) {
    return firstWord(row) == QLatin1String("Left") ? 0 : 1;
}

} // namespace

void Window1::pl_image_name_Action() {
    replace(*this);
}

void Window1::pl_imagename_size_Open() {
    openRows(pl_imagename_size, veluma::kCaptionSizeRows, 1);
    pl_imagename_size->setCaption(captionByWord(chosenRow(pl_imagename_size)));
}

void Window1::pl_imagename_size_Action() {
    const QString row = chosenRow(pl_imagename_size);
    pl_imagename_size->setCaption(captionByWord(row));
    if (rowNumber(row) > 0) layout_caption_size = rowNumber(row);
    replace(*this);
}

void Window1::pl_imagename_font_Open() {
    openFontRows(pl_imagename_font, layout_caption_font);
}

void Window1::pl_imagename_font_Action() {
    layout_caption_font = chosenRow(pl_imagename_font);
    replace(*this);
}

void Window1::pl_caption_size_Open() {
    openRows(pl_caption_size, veluma::kCaptionSizeRows, 1);
    pl_caption_size->setCaption(captionByWord(chosenRow(pl_caption_size)));
    pl_image_caption_size = 9;
}

void Window1::pl_caption_size_Action() {
    const QString row = chosenRow(pl_caption_size);
    pl_caption_size->setCaption(captionByWord(row));
    if (rowNumber(row) > 0) pl_image_caption_size = rowNumber(row);
    replace(*this);
}

void Window1::pl_caption_font_Open() {
    openFontRows(pl_caption_font, pl_image_caption_font);
}

void Window1::pl_caption_font_Action() {
    pl_image_caption_font = chosenRow(pl_caption_font);
    replace(*this);
}

void Window1::pl_caption_position_Open() {
    openRows(pl_caption_position, veluma::kCaptionPositionRows, 1);
    pl_caption_position->setCaption(captionByWord(chosenRow(pl_caption_position)));
    pl_image_caption_position = 1;
}

// Alignment moves no frame: the page is only redrawn.
void Window1::pl_caption_position_Action() {
    const QString row = chosenRow(pl_caption_position);
    pl_caption_position->setCaption(captionByWord(row));
    pl_image_caption_position = captionPositionForRow(row);
    redraw(*this);
}

void Window1::pl_caption_clr_Open() {
    pl_image_caption_clr = QColor(0, 0, 0);
}

void Window1::pl_caption_clr_Paint(veluma::Graphics&) {
    veluma::Graphics& g = pl_caption_clr->graphics();
    g.ForeColor = pl_image_caption_clr;
    g.FillRect(0, 0, pl_caption_clr->width(), pl_caption_clr->height());
}

bool Window1::pl_caption_clr_MouseDown(int, int) {
    const QColor start = pl_image_caption_clr;
    pl_image_caption_clr = veluma::dialogs()
                               .chooseColor(QStringLiteral("Select a Color"), start, this)
                               .value_or(start);
    pl_caption_clr->Refresh();
    redraw(*this);
    return false; // no drag follows a press on the swatch
}

void Window1::pl_page_caption_Action() {
    if (loading) return;
    // The caption window does not wait: the frames are placed while it is open.
    if (pl_page_caption->Value()) captionwindow::instance().show();
    replace(*this);
}
