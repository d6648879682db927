// The print-to-file window's page range and margin choice: the two page
// pop-ups only ever offer pages 1 to the page count, and the last page
// offered never lies before the first page chosen.

#include "export/file_output.h"

#include <algorithm>

#include "mainwindow/window1.h"
#include "platform/event_loop.h"

using namespace veluma;

namespace {
int pageCount() {
    return Window1::instance().print_page_count;
}
} // namespace

void file_output::all_button_Action() {
    if (!all_button->Value()) return;
    first_menu->setEnabled(false);
    last_menu->setEnabled(false);
}

void file_output::RadioButton2_Action() {
    if (!RadioButton2->Value()) return;
    first_menu->DeleteAllRows();
    last_menu->DeleteAllRows();
    for (int p = 1; p <= pageCount(); ++p) {
        first_menu->AddRow(QString::number(p));
        last_menu->AddRow(QString::number(p));
        handBack();
    }
    // With no pages there is no row to choose: the pop-ups stay empty.
    if (first_menu->ListCount() > 0) first_menu->setListIndex(0);
    if (last_menu->ListCount() > 0) last_menu->setListIndex(0);
    first_menu->setEnabled(true);
    last_menu->setEnabled(true);
}

void file_output::update_range() {
    // "All" takes the count when OK is pressed; "From" offers the pages anew.
    if (RadioButton2->Value()) RadioButton2_Action();
}

void file_output::first_menu_Change() {
    last_menu->DeleteAllRows();
    const int first = std::max(first_menu->ListIndex(), 0) + 1;
    for (int p = first; p <= pageCount(); ++p) {
        last_menu->AddRow(QString::number(p));
        handBack();
    }
    if (last_menu->ListCount() > 0) last_menu->setListIndex(0);
    last_menu->setEnabled(true);
}

void file_output::with_margins_Action() {
    update_size();
    update_image_size();
}

void file_output::without_margins_Action() {
    update_size();
    update_image_size();
}
