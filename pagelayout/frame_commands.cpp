// The frame commands of the Image menu and of the page canvas's two context
// menus: quarter turns, caption, mask and overlay, removal, duplication and
// drawing order of the selected frame, and the high-resolution preview and
// the event file of the layout as a whole.

#include <QScrollBar>
#include <QStringList>

#include "mainwindow/window1.h"
#include "pagelayout/canvas_editing.h"

using namespace veluma;

namespace {

// The row texts double as the command names: menu_handle_layout compares the chosen text letter
// for letter, so a label changed here alone matches no branch there and its command stops working.
const QStringList& frameRows() {
    static const QStringList rows = {QStringLiteral("Rotate 180"),
                                     QStringLiteral("Rotate 90 CW"),
                                     QStringLiteral("Rotate 90 CCW"),
                                     QStringLiteral("-"),
                                     QStringLiteral("Edit Image Caption"),
                                     QStringLiteral("-"),
                                     QStringLiteral("Mask Image"),
                                     QStringLiteral("Remove Mask"),
                                     QStringLiteral("-"),
                                     QStringLiteral("Overlay Image"),
                                     QStringLiteral("Remove Overlay"),
                                     QStringLiteral("-"),
                                     QStringLiteral("Remove Image"),
                                     QStringLiteral("Duplicate Image")};
    return rows;
}

// The leading "-" separates these rows from Duplicate Image, the last of frameRows. Their long
// texts are turned by menu_handle_layout into the short words that image_order compares, such as
// "1 Back".
const QStringList& orderRows() {
    static const QStringList rows = {QStringLiteral("-"),
                                     QStringLiteral("Send To Front"),
                                     QStringLiteral("Send To Back"),
                                     QStringLiteral("-"),
                                     QStringLiteral("Move 1 Page Back"),
                                     QStringLiteral("Move 1 Page Forward")};
    return rows;
}

// Rows are appended in list order, the order rows after the frame rows. A null menu is left alone.
void fill(ContextualMenu* menu, bool withOrder) {
    if (!menu) return;
    for (const QString& row : frameRows())
        menu->AddRow(row);
    if (withOrder)
        for (const QString& row : orderRows())
            menu->AddRow(row);
}

// loader takes the whole frame at once, so everything but mask and overlay is read back from the
// frame and passed in again, the caption included. The sizes come from x_size() and y_size(), not
// from the whole-number x_size_i() and y_size_i() used for drawing.
void rewrite(p_layout& f, int mask, int rotM, int over, int rotO) {
    f.loader(f.page(), f.x_pt(), f.y_pt(), f.rot(), f.x_size(), f.y_size(), f.image(), mask, rotM,
             f.cx_pt(), f.cy_pt(), f.cx_size(), f.cy_size(), over, rotO, f.cap());
}

} // namespace

// This menu carries no front, back or page rows, so image_order is reached from the other one.
void Window1::layout_cm1_Open() {
    fill(layout_cm1, false);
}

void Window1::layout_cm2_Open() {
    fill(layout_cm2, true);
}

// 0 means no selected frame. It is also what image_order leaves behind after a page move, so a
// further command needs a new selection.
void Window1::layout_cm1_Action(const QString& item) {
    if (selected != 0) menu_handle_layout(item);
}

void Window1::layout_cm2_Action(const QString& item) {
    if (selected != 0) menu_handle_layout(item);
}

// Runs a command by its row text, in two parts. The frame commands need a selection within
// 1..layout_pointer whose box exists; the preview and the event file concern the whole layout and
// run without one. With a frame selected, those two also pass through the first part, match
// nothing there and still cause one call_layout before their own work.
void Window1::menu_handle_layout(const QString& item) {
    if (selected > 0 && selected <= layout_pointer && box[selected]) {
        p_layout& f = *box[selected];

        // Turns are counted in clockwise quarters: 2 is upside down, 1 clockwise, -1
        // counter-clockwise.
        if (item == QLatin1String("Rotate 180"))
            editing::turnFrame(f, 2);
        else if (item == QLatin1String("Rotate 90 CW"))
            editing::turnFrame(f, 1);
        else if (item == QLatin1String("Rotate 90 CCW"))
            editing::turnFrame(f, -1);
        else if (item == QLatin1String("Edit Image Caption"))
            setup_canvas_caption();
        else if (item == QLatin1String("Remove Image"))
            layout_remove_image();
        else if (item == QLatin1String("Duplicate Image"))
            layout_duplicate_image();
        else if (item == QLatin1String("Mask Image"))
            openImageAdjust(false);
        else if (item == QLatin1String("Remove Mask")) {
            // The mask and its turn are cleared together while the overlay and its turn stay. With
            // mask 0, draw_frames gives the frame its keyline and drop shadow again where those
            // are ticked.
            rewrite(f, 0, 0, f.over(), f.rot_o());
            maskwindow_set();
        } else if (item == QLatin1String("Overlay Image"))
            openImageAdjust(true);
        else if (item == QLatin1String("Remove Overlay")) {
            // The mirror case: overlay and its turn go to 0, mask and its turn are kept.
            rewrite(f, f.mask(), f.rot_m(), 0, 0);
            maskwindow_set();
        } else if (item == QLatin1String("Send To Front"))
            image_order(QStringLiteral("Front"));
        else if (item == QLatin1String("Send To Back"))
            image_order(QStringLiteral("Back"));
        else if (item == QLatin1String("Move 1 Page Back"))
            image_order(QStringLiteral("1 Back"));
        else if (item == QLatin1String("Move 1 Page Forward"))
            image_order(QStringLiteral("1 Forward"));

        // Removal redraws by itself; the pass writes the readouts of the
        // frame as the command left it.
        if (item != QLatin1String("Remove Image")) call_layout(true);
    }

    // Both flags are set before the page is drawn, because draw_frames reads hi_res_preview while
    // it runs to advance the preview's progress bar. Without a page scroll bar the first page is
    // drawn.
    if (item == QLatin1String("Hi Res Preview")) {
        hi_res_preview = true;
        window_refresh = true;
        panel_page_layout(page_layout_sb ? page_layout_sb->value() : 1, veluma::kScreen);
    }
    if (item == QLatin1String("Write Event File")) showEventFileDialog();
}

// Replaces the caption and passes every other value back unchanged. The frame number is not
// checked, so the caller must give one whose box exists; no redraw is requested here either.
void Window1::setFrameCaption(int frame, const QString& text) {
    p_layout& f = *box[frame];
    f.loader(f.page(), f.x_pt(), f.y_pt(), f.rot(), f.x_size(), f.y_size(), f.image(), f.mask(),
             f.rot_m(), f.cx_pt(), f.cy_pt(), f.cx_size(), f.cy_size(), f.over(), f.rot_o(), text);
}
