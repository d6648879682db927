// The Page Layout page's tool buttons as they are drawn, and the text tool whose
// press opens the page text editor for a new text.

#include "app/embedded_pictures.h"
#include "effects/backgnd_dialog.h"
#include "mainwindow/window1.h"
#include "pagelayout/tool_button.h"
#include "platform/dialogs.h"
#include "text/page_text.h"

using namespace veluma;

void drawToolButton(Graphics& g, QWidget* button, Picture* face, Picture* mask) {
    if (!face || !button) return;
    // A dense display gets the face drawn at its pixels, not the face of one
    // pixel a point enlarged.
    const qreal ratio = button->devicePixelRatioF();
    face = pictures::forRatio(face, ratio);
    mask = pictures::forRatio(mask, ratio);
    Picture composed(button->width(), button->height(), ratio);
    composed.graphics().DrawPicture(*face, 0, 0);
    if (mask) composed.Mask().graphics().DrawPicture(*mask, 0, 0);
    g.DrawPicture(composed, 0, 0);
}

void Window1::pl_text_Paint(Graphics& g) {
    drawToolButton(g, pl_text,
                   pl_text_state == ToolPressed ? pictures::P_text_D() : pictures::P_text(),
                   pictures::M_text());
}

void Window1::pl_image_Paint(Graphics& g) {
    drawToolButton(g, pl_image,
                   pl_image_state == ToolPressed ? pictures::P_image_D() : pictures::P_image(),
                   pictures::M_image());
}

void Window1::pl_remove_Paint(Graphics& g) {
    Picture* face = pl_remove_state == ToolPressed     ? pictures::P_remove_D()
                    : pl_remove_state == ToolAvailable ? pictures::P_remove()
                                                       : pictures::P_remove_L();
    drawToolButton(g, pl_remove, face, pictures::M_remove());
}

bool Window1::pl_text_MouseDown(int, int) {
    pl_text_state = ToolPressed;
    pl_text->repaintNow();
    const int modals = modalsOverWindow_;
    page_text::showForNewText();
    // The editor took the press's release: the tool comes up when it closes.
    if (modalsOverWindow_ != modals) pl_text_MouseUp(0, 0);
    return true;
}

void Window1::pl_text_MouseUp(int, int) {
    pl_text_state = ToolAvailable;
    pl_text->Refresh();
}
