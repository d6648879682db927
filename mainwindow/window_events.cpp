// The main window's own events: opening, resizing, moving and closing, page
// switching, the View modes, the deferred redraws, the version text and the mail link.

#include "mainwindow/window1.h"

#include <QCoreApplication>
#include <QFont>
#include <QScrollBar>
#include <QTableWidgetItem>
#include <QUrl>

#include "app/debug_window.h"
#include "app/menu.h"
#include "app/my_app.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/files.h"

using namespace veluma;

namespace {
// The labels of the EXIF list, by row: column 0 and column 2.
const char* const kExifLabels[5][2] = {{"File Name:", "Metering Mode:"},
                                       {"Date / Time:", "Exposure Time:"},
                                       {"Image Size:", "Aperture:"},
                                       {"Model:", "Focal Length:"},
                                       {"Exp. Program:", "Flash:"}};

// The text goes in before the item is fetched, and a cell that yields no item just goes without
// the bold face and the right alignment.
void setLabel(Listbox* lb, int row, int column, const char* text) {
    lb->setCell(row, column, QString::fromLatin1(text));
    if (QTableWidgetItem* item = lb->item(row, column)) {
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}
} // namespace

void Window1::Event_Open() {
    startTextEngine();
    setAcceptDrops(true);
    pagesetup = std::make_unique<PrinterSetup>();
    // Everything below is skipped in that case, so the canvases, the counters, thumb_order and the
    // EXIF labels are not set up by this handler.
    if (pagesetup->Width() == 0) return; // no printer: the start-up reports it and quits

    page_width = pagesetup->PageWidth();
    page_height = pagesetup->PageHeight();
    setup_canvas1();
    setup_canvas_view();
    setup_canvas3();
    setup_canvas5();
    setup_pagesize();
    setup_background_canvas();
    settings = pagesetup->SetupString();
    I_count = 0;
    layout_count = 0;
    layout_pointer = 0;
    Thumb_scroll_select = 0;
    if (cs_rotation_default) cs_rotation_default->setValue(true);
    menu_length = 0;
    if (Timer2) Timer2->setMode(Timer::ModeOff);
    if (Timer4) Timer4->setMode(Timer::ModeOff);
    // Starts from the identity order. The bound is inclusive, so thumb_order needs kMaxImages + 1
    // entries, index 0 among them.
    for (int i = 0; i <= kMaxImages; ++i)
        thumb_order[i] = i;
    if (lb) {
        // Emptying the list first keeps a repeated opening from adding five more rows. The rows
        // are added before the labels because setLabel addresses them by number.
        lb->DeleteAllRows();
        for (int row = 0; row < 5; ++row)
            lb->AddRow(QString());
        for (int row = 0; row < 5; ++row) {
            setLabel(lb, row, 0, kExifLabels[row][0]);
            setLabel(lb, row, 2, kExifLabels[row][1]);
        }
    }
}

void Window1::Event_Close() {
    // The raw cache is emptied before the quit is requested, and only when a raw path has been
    // set.
    if (!vx_raw_path.isEmpty()) emptyRawCache();
    if (AppExists())
        App().Quit();
    else
        QCoreApplication::quit();
}

void Window1::Event_Moved() {
    // The tests short-circuit, so debug_window::instance() is not reached from here unless the
    // application exists and is a pre-release.
    if (AppExists() && App().isPreRelease()) dockDebugWindow(debug_window::instance());
}

// While the drag goes on, just the canvas of the page in front is laid out again; Event_Resized
// does all four at the end. contact_mouse_down stays up between the two handlers.
void Window1::Event_Resizing() {
    if (AppExists() && App().isPreRelease()) dockDebugWindow(debug_window::instance());
    contact_mouse_down = true;
    switch (TabPanel1->Value()) {
    case ViewPage:
        setup_canvas_view();
        break;
    case ContactSheetPage:
        setup_canvas1();
        break;
    case PageLayoutPage:
        setup_canvas3();
        break;
    case EventLayoutPage:
        setup_canvas5();
        break;
    default:
        break;
    }
}

void Window1::Event_Resized() {
    if (AppExists() && App().isPreRelease()) dockDebugWindow(debug_window::instance());
    contact_mouse_down = false;
    // All four canvases are laid out, because the hidden pages were passed over during the drag
    // and would otherwise keep their old size.
    setup_canvas1();
    setup_canvas_view();
    setup_canvas3();
    setup_canvas5();
    window_refresh = true;
    // The page shown is composed afresh for its new size at once.
    Canvas* shown = nullptr;
    // The View page falls to the default, so shown stays null and this handler asks for no repaint
    // of it.
    switch (TabPanel1->Value()) {
    case ContactSheetPage:
        shown = contact_sheet_cv;
        break;
    case PageLayoutPage:
        shown = page_layout_cv;
        break;
    case EventLayoutPage:
        shown = event_layout_cv;
        break;
    default:
        break;
    }
    if (shown) shown->Refresh();
}

void Window1::TabPanel1_Change() {
    // The new page is prepared whole before anything is painted.
    const HandBackHold hold;
    // The keys go to the new page, not to a control of the page left behind.
    takeKeyboard();
    // The flag goes up before the page's own steps run, so whatever they draw already finds it
    // set.
    window_refresh = true;
    canvas_buffer.reset();
    endSlideWait(0, 0);
    endSlideWait(1, 0);
    setup_canvas_view();
    Event_EnableMenuItems();
    if (thumb_select_cv && thumb_select_sb)
        super_thumb_scroll(thumb_select_cv, thumb_select_sb->value());
    // The mask and overlay editor closes with the page it edits for.
    if (options_window) options_window = false;
    bkgnd_image_needs_refresh = true;
    switch (TabPanel1->Value()) {
    case ContactSheetPage:
        if (image_ready) thumb_sort();
        setup_canvas1();
        // A print-to-file window left open offers the pages of the page turned to.
        refreshPrintToFileReadouts();
        break;
    case PageLayoutPage:
        setup_canvas3();
        window_refresh = true;
        refreshPrintToFileReadouts();
        break;
    case EventLayoutPage:
        // Lowers the flag that Event_Resizing raises, so the event page does not start in the
        // middle-of-a-resize state.
        contact_mouse_down = false;
        window_refresh = true;
        load_event_list();
        break;
    default:
        break;
    }
}

// Modes 2 and 3 use the second view, whose scroll bar takes over the state of the first. The other
// modes leave that bar untouched. The bar is settled before setup_canvas_view and the repaint.
void Window1::mode_select_Change() {
    const int mode = mode_select->ListIndex();
    if (mode == 2 || mode == 3) {
        view_sb_second->setEnabled(view_sb_main->isEnabled());
        view_sb_second->setMaximum(view_sb_main->maximum());
        view_sb_second->setMinimum(view_sb_main->minimum());
        // The value follows the range because a scroll bar clamps to its limits: with a range
        // still at 0 to 1, a value of 12 would become 1.
        view_sb_second->setValue(view_sb_main->value());
        // isVisibleTo tells whether the bar itself is hidden. isVisible would also be false
        // whenever an enclosing page is not on screen, and the second bar would then be hidden
        // wrongly.
        view_sb_second->setVisible(view_sb_main->isVisibleTo(view_sb_main->parentWidget()));
        view_sb_second->setPageStep(view_sb_main->pageStep());
    }
    setup_canvas_view();
    Refresh(true);
}

void Window1::Timer2_Action() {
    draw_slide(view_sb_main->value(), view_cv_main);
}

void Window1::Timer4_Action() {
    // The second view shares draw_slide with the first, its position raised by 3000: a bar at 12
    // passes 3012, where Timer2_Action would pass 12.
    draw_slide(view_sb_second->value() + 3000, view_cv_second);
}

void Window1::VersionText_Open() {
    if (AppExists() && VersionText)
        VersionText->setText(QStringLiteral("v ") + App().versionNumberText());
}

bool Window1::MAIL_MouseDown(int, int) {
    // The label's own text serves as the address, so changing the caption changes where the mail
    // goes. The subject is added as the query part of the same URL.
    QUrl url(QStringLiteral("mailto:") + MAIL->text());
    url.setQuery(QStringLiteral("subject=veluma"));
    dialogs().openAddress(url, this);
    return false;
}
