// The Contact Sheet options that open the shadow and background dialogs.

#include "effects/backgnd_dialog.h"
#include "effects/shadow_window.h"
#include "mainwindow/window1.h"
#include "platform/dialogs.h"

using namespace veluma;

void Window1::BevelButton2_Action() { shadow_window::open_for_contact_sheet(); }

void Window1::cs_background_Action() {
    if (cs_background->Value()) dialogs().runModal(backgnd_dialog::instance());
    bkgnd_image_needs_refresh = true;
}
