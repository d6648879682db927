// The Contact Sheet page's colour swatches (texts, image border, key line)
// and the start-number field: each stores its value in the preferences at
// once and redraws the sheet.

#include "contactsheet/sheet_prefs.h"
#include "mainwindow/window1.h"
#include "platform/dialogs.h"
#include "prefs/pref_container.h"

using namespace veluma;

namespace {

void paintSwatch(Canvas* cv, const QColor& colour) {
    Graphics& g = cv->graphics();
    g.ForeColor = colour;
    g.FillRect(0, 0, cv->width(), cv->height());
}

// Lets the user choose the swatch's colour; a cancel stores the same colour again.
bool chooseSwatch(Window1& w, Canvas* cv, QColor& property, const char* key) {
    const QColor start(property.red(), property.green(), property.blue());
    property = dialogs().chooseColor(QStringLiteral("Select a Color"), start, &w).value_or(start);
    if (PrefContainer* p = sheetPrefs()) {
        p->PutColor(QString::fromLatin1(key), property);
        p->Write();
    }
    cv->Refresh();
    w.panel_contact_sheet(veluma::kScreen);
    return false; // a press on a swatch never starts a drag
}

} // namespace

void Window1::cs_caption_clr_Open() {
    if (PrefContainer* p = sheetPrefs())
        cs_image_caption_clr = p->GetColor(QStringLiteral("cs_caption_color"));
}
void Window1::cs_caption_clr_Paint(Graphics&) {
    paintSwatch(cs_caption_clr, cs_image_caption_clr);
}
bool Window1::cs_caption_clr_MouseDown(int, int) {
    return chooseSwatch(*this, cs_caption_clr, cs_image_caption_clr, "cs_caption_color");
}

void Window1::border_canvas_Paint(Graphics&) {
    paintSwatch(border_canvas, cs_border_color);
}
bool Window1::border_canvas_MouseDown(int, int) {
    return chooseSwatch(*this, border_canvas, cs_border_color, "cs_border_color");
}

void Window1::keyline_canvas_Paint(Graphics&) {
    paintSwatch(keyline_canvas, cs_keyline_color);
}
bool Window1::keyline_canvas_MouseDown(int, int) {
    return chooseSwatch(*this, keyline_canvas, cs_keyline_color, "cs_keyline_color");
}

void Window1::cs_start_number_Open() {
    if (PrefContainer* p = sheetPrefs())
        cs_start_number->setTextValue(p->GetString(QStringLiteral("cs_start_number")));
}

bool Window1::cs_start_number_KeyDown(const QString& key) {
    if (key >= QLatin1String("0") && key <= QLatin1String("9") && key.size() == 1) return false;
    // Tab, Return and Backspace edit and leave the field as usual.
    if (key == QString(QChar(9)) || key == QString(QChar(13)) || key == QString(QChar(8)))
        return false;
    return true;
}

void Window1::cs_start_number_TextChange() {
    if (PrefContainer* p = sheetPrefs()) {
        p->PutString(QStringLiteral("cs_start_number"), cs_start_number->Text());
        p->Write();
    }
    panel_contact_sheet(veluma::kScreen);
}
