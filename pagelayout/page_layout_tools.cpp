// The Page Layout page's text tool button, whose press opens the page text
// editor for a new text, and the background option that opens its dialog.

#include "app/embedded_pictures.h"
#include "effects/backgnd_dialog.h"
#include "mainwindow/window1.h"
#include "platform/dialogs.h"
#include "text/page_text.h"

using namespace veluma;

void Window1::pl_text_Paint(Graphics& g) {
    Picture* face = pl_text_state == ToolPressed ? pictures::P_text_D() : pictures::P_text();
    Picture* mask = pictures::M_text();
    if (!face) return;
    Picture button(pl_text->width(), pl_text->height());
    button.graphics().DrawPicture(*face, 0, 0);
    if (mask) button.Mask().graphics().DrawPicture(*mask, 0, 0);
    g.DrawPicture(button, 0, 0);
}

bool Window1::pl_text_MouseDown(int, int) {
    pl_text_state = ToolPressed;
    pl_text->repaintNow();
    page_text::showForNewText();
    return true;
}

void Window1::pl_text_MouseUp(int, int) {
    pl_text_state = ToolAvailable;
    pl_text->Refresh();
}

void Window1::pl_background_Action() {
    if (pl_background->Value()) dialogs().runModal(backgnd_dialog::instance());
    bkgnd_image_needs_refresh = true;
}
