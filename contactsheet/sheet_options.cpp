// The Contact Sheet page's plain option boxes: each opens with its stored
// value, and every change stores it under the control's name, rewrites the
// preference file and redraws the sheet. The boxes that open a dialog or the
// colour picker are in option_dialogs.cpp.

#include "contactsheet/sheet_prefs.h"
#include "mainwindow/window1.h"
#include "prefs/pref_container.h"

using namespace veluma;

namespace {

// Assigning the value the box already has would raise its Action and store
// an entry the preferences never held; only a changed value is assigned.
void openBox(CheckBox* box, const char* name) {
    PrefContainer* p = sheetPrefs();
    if (!p) return;
    const bool stored = p->GetBoolean(QString::fromLatin1(name));
    if (stored != box->Value()) box->setValue(stored);
}

void storeBox(Window1& w, CheckBox* box, const char* name) {
    if (PrefContainer* p = sheetPrefs()) {
        p->PutBoolean(QString::fromLatin1(name), box->Value());
        p->Write();
    }
    w.panel_contact_sheet(veluma::kScreen);
}

} // namespace

void Window1::cs_punch_off_Open() {
    openBox(cs_punch_off, "cs_punch_off");
}
void Window1::cs_punch_off_Action() {
    // The punch margin moves the page colour and background image with the grid.
    bkgnd_image_needs_refresh = true;
    storeBox(*this, cs_punch_off, "cs_punch_off");
}
void Window1::cs_image_name_Open() {
    openBox(cs_image_name, "cs_image_name");
}
void Window1::cs_image_name_Action() {
    storeBox(*this, cs_image_name, "cs_image_name");
}
void Window1::cs_path_name_Open() {
    openBox(cs_path_name, "cs_path_name");
}
void Window1::cs_path_name_Action() {
    storeBox(*this, cs_path_name, "cs_path_name");
}
void Window1::cs_page_number_Open() {
    openBox(cs_page_number, "cs_page_number");
}
void Window1::cs_page_number_Action() {
    storeBox(*this, cs_page_number, "cs_page_number");
}
void Window1::cs_drop_shadow_Open() {
    openBox(cs_drop_shadow, "cs_drop_shadow");
}
void Window1::cs_drop_shadow_Action() {
    storeBox(*this, cs_drop_shadow, "cs_drop_shadow");
}
void Window1::cs_keyline_Open() {
    openBox(cs_keyline, "cs_keyline");
}
void Window1::cs_keyline_Action() {
    storeBox(*this, cs_keyline, "cs_keyline");
}
void Window1::cs_border_Open() {
    openBox(cs_border, "cs_border");
}
void Window1::cs_border_Action() {
    storeBox(*this, cs_border, "cs_border");
}
void Window1::cs_auto_level_Open() {
    openBox(cs_auto_level, "cs_auto_level");
}
void Window1::cs_auto_level_Action() {
    storeBox(*this, cs_auto_level, "cs_auto_level");
}
void Window1::cs_square_bounds_Open() {
    openBox(cs_square_bounds, "cs_square_bounds");
}
void Window1::cs_square_bounds_Action() {
    storeBox(*this, cs_square_bounds, "cs_square_bounds");
}
