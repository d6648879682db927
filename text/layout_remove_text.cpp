// Removing the selected page text from the page layout.

#include <QScrollBar>

#include "mainwindow/window1.h"
#include "platform/canvas.h"
#include "text/page_text_list.h"

void Window1::layout_remove_text() {
    if (text_selected == 0) return;
    // A selection that names no text in use (a project was opened since it
    // was made) removes nothing; it only stops naming anything.
    if (!veluma::selectedPageText(*this)) {
        text_selected = 0;
        return;
    }
    veluma::removePageText(*this, text_selected);
    text_selected = 0;
    window_refresh = true;
    panel_page_layout(page_layout_sb ? page_layout_sb->value() : 1, veluma::kScreen);
    pl_remove_state = veluma::ToolUnavailable;
    if (pl_remove) pl_remove->Refresh();
    Event_EnableMenuItems();
}
