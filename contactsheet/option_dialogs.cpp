// The Contact Sheet options that open a dialog or the colour picker: page
// caption, page colour, watermark and background image, which stay silent
// while a project is being restored, and the shadow "Options" button.

#include "contactsheet/sheet_prefs.h"
#include "effects/backgnd_dialog.h"
#include "effects/shadow_window.h"
#include "effects/water_mark_dialog.h"
#include "mainwindow/window1.h"
#include "platform/dialogs.h"
#include "prefs/pref_container.h"
#include "text/caption_window.h"

using namespace veluma;

namespace {

// Opens a dialog box with its stored value, holding `loading` so the
// assignment opens no dialog and stores nothing.
void openQuietly(Window1& w, CheckBox* box, const char* name) {
    PrefContainer* p = sheetPrefs();
    if (!p) return;
    w.loading = true;
    const bool stored = p->GetBoolean(QString::fromLatin1(name));
    if (stored != box->Value()) box->setValue(stored);
    w.loading = false;
}

void storeValue(CheckBox* box, const char* name) {
    if (PrefContainer* p = sheetPrefs()) {
        p->PutBoolean(QString::fromLatin1(name), box->Value());
        p->Write();
    }
}

} // namespace

void Window1::cs_page_caption_Open() {
    openQuietly(*this, cs_page_caption, "cs_page_caption");
}

void Window1::cs_page_caption_Action() {
    if (loading) return;
    storeValue(cs_page_caption, "cs_page_caption");
    // The caption window's OK redraws with the caption; its Cancel unticks the box.
    if (cs_page_caption->Value())
        captionwindow::instance().show();
    else
        panel_contact_sheet(veluma::kScreen);
}

void Window1::cs_page_color_Open() {
    loading = true;
    if (PrefContainer* p = sheetPrefs()) {
        const bool stored = p->GetBoolean(QStringLiteral("cs_page_color"));
        if (stored != cs_page_color->Value()) cs_page_color->setValue(stored);
        cs_background_clr = p->GetColor(QStringLiteral("cs_background_clr"));
    }
    loading = false;
}

void Window1::cs_page_color_Action() {
    if (loading) return;
    QColor colour(255, 255, 255);
    if (cs_page_color->Value()) {
        // A cancelled picker keeps the starting colour, and the box stays ticked.
        colour = dialogs()
                     .chooseColor(QStringLiteral("Select a Color"), cs_background_clr, this)
                     .value_or(cs_background_clr);
    }
    cs_background_clr = colour;
    bkgnd_image_needs_refresh = true;
    if (PrefContainer* p = sheetPrefs()) {
        p->PutBoolean(QStringLiteral("cs_page_color"), cs_page_color->Value());
        p->PutColor(QStringLiteral("cs_background_clr"), cs_background_clr);
        p->Write();
    }
    panel_contact_sheet(veluma::kScreen);
}

void Window1::cs_watermark_Open() {
    openQuietly(*this, cs_watermark, "cs_watermark");
}

void Window1::cs_watermark_Action() {
    if (loading) return;
    // The watermark dialog's OK redraws the page; its Cancel unticks the box.
    if (cs_watermark->Value())
        WaterMark::instance().show();
    else
        panel_contact_sheet(veluma::kScreen);
    // The value after the dialog, which may have unticked the box.
    storeValue(cs_watermark, "cs_watermark");
}

void Window1::cs_background_Open() {
    loading = true;
    if (PrefContainer* p = sheetPrefs()) {
        const bool stored = p->GetBoolean(QStringLiteral("cs_background"));
        if (stored != cs_background->Value()) cs_background->setValue(stored);
        if (cs_background->Value()) {
            do_window_draw = true;
            bkgnd_image_needs_refresh = true;
        }
    }
    loading = false;
}

void Window1::cs_background_Action() {
    if (loading) return;
    storeValue(cs_background, "cs_background");
    if (cs_background->Value()) {
        // The dialog's OK and Cancel redraw the sheet and may untick the box.
        do_window_draw = false;
        dialogs().runModal(backgnd_dialog::instance());
    } else {
        bkgnd_image_needs_refresh = true;
        panel_contact_sheet(veluma::kScreen);
    }
}

void Window1::BevelButton2_Action() {
    shadow_window::open_for_contact_sheet();
}
