// The decoration options of the Page Layout page's "Layout Options" group:
// page colour, background image, drop shadow with its size and strength, key
// line, crop marks, automatic levels and watermarks. The options live in the
// check boxes and the main window's properties; each change places the
// frames again or redraws the page shown.

#include "effects/backgnd_dialog.h"
#include "effects/water_mark_dialog.h"
#include "pagelayout/option_buttons.h"
#include "platform/dialogs.h"

using namespace pagelayout;

namespace {

// The drop shadow's brightness for a row of the strength button: "Light",
// "Medium", "Dark" by their first letter; any other row keeps `current`.
double shadowBrightnessForRow(const QString& row, double current) {
    if (row.startsWith(QLatin1Char('L'))) return 0.5;
    if (row.startsWith(QLatin1Char('M'))) return 0.25;
    if (row.startsWith(QLatin1Char('D'))) return 0;
    return current;
}

} // namespace

void Window1::pl_page_color_Action() {
    if (loading) return;
    if (pl_page_color->Value()) {
        // A cancelled picker leaves the starting colour; the box stays ticked.
        const QColor start = pl_background_clr;
        pl_background_clr = veluma::dialogs()
                                .chooseColor(QStringLiteral("Select a Color"), start, this)
                                .value_or(start);
    } else {
        pl_background_clr = QColor(255, 255, 255);
    }
    redraw(*this);
}

void Window1::pl_background_Action() {
    if (pl_background->Value()) {
        // The dialog's OK and Cancel redraw the page.
        veluma::dialogs().runModal(backgnd_dialog::instance());
        bkgnd_image_needs_refresh = true;
    } else {
        bkgnd_image_needs_refresh = true;
        redraw(*this);
    }
}

void Window1::pl_drop_shadow_Action() {
    replace(*this);
}
void Window1::pl_keyline_Action() {
    redraw(*this);
}
void Window1::pl_cropmarks_Action() {
    redraw(*this);
}
void Window1::pl_auto_level_Action() {
    redraw(*this);
}

void Window1::pl_watermark_Action() {
    if (loading) return;
    // When ticked the watermark dialog's OK and Cancel decide what is redrawn.
    if (pl_watermark->Value())
        WaterMark::instance().show();
    else
        redraw(*this);
}

// The two shadow buttons show their row; the properties keep the values the
// window holds (start-up or a project) until the user picks a row.
void Window1::pl_dropshadow_size_Open() {
    openRows(pl_dropshadow_size, "2 pt,3 pt,4 pt,5 pt,6 pt,7 pt,8 pt", 4);
    pl_dropshadow_size->setCaption(captionByWord(chosenRow(pl_dropshadow_size)));
}

void Window1::pl_dropshadow_size_Action() {
    const QString row = chosenRow(pl_dropshadow_size);
    pl_dropshadow_size->setCaption(captionByWord(row));
    if (rowNumber(row) > 0) layout_shadow_size = rowNumber(row);
    replace(*this);
}

void Window1::pl_dropshadow_clr_Open() {
    openRows(pl_dropshadow_clr, "Light,Medium,Dark", 1);
    pl_dropshadow_clr->setCaption(captionByLetter(chosenRow(pl_dropshadow_clr)));
}

void Window1::pl_dropshadow_clr_Action() {
    const QString row = chosenRow(pl_dropshadow_clr);
    pl_dropshadow_clr->setCaption(captionByLetter(row));
    layout_shadow_brightness = shadowBrightnessForRow(row, layout_shadow_brightness);
    replace(*this);
}
