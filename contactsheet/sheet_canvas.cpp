// The Contact Sheet page's preview: its placement on the page, the paper, the
// paging by scroll bar and wheel, the status hint, and the canvas's press,
// drag and release that select a cell and reorder the images.

#include "contactsheet/sheet_canvas.h"

#include <QCursor>
#include <QGroupBox>
#include <QScrollBar>

#include "contactsheet/sheet_canvas_layout.h"
#include "contactsheet/sheet_run.h"
#include "mainwindow/page_preview.h"
#include "mainwindow/window1.h"
#include "platform/event_loop.h"
#include "platform/form.h"
#include "platform/numbers.h"

using namespace veluma;

using veluma::moveInWindow;
using veluma::windowPos;

void Window1::setup_canvas1() {
    if (!pagesetup || !paper1_L || !contact_sheet_cv || !contact_sheet_sb || !cs_options_group)
        return;
    SheetCanvasInput in;
    static_cast<veluma::LayoutCanvasInput&>(in) =
        veluma::previewInput(*this, cs_options_group, contact_sheet_sb, print_text_size1);
    in.scaleWidth = c_scale->width();
    // A page setup that reports no paper leaves the preview where it is.
    const SheetCanvasLayout l = layoutSheetCanvas(in);
    if (!l.valid) return;
    veluma::placePreview(content, l,
                         {paper1_L, contact_sheet_cv, contact_sheet_sb, c_page_status,
                          paper_text_size1, print_text_size1});
    moveInWindow(content, c_scale, l.scaleReadout);
    c_scale->setTextPlain(QStringLiteral("Scale %1%").arg(l.scalePercent));
    c_scale->repaint();
}

void Window1::paper1_L_Paint(Graphics&) {
    veluma::paintPaper(*paper1_L);
}

void Window1::contact_sheet_cv_Paint(Graphics&) {
    panel_contact_sheet(veluma::kScreen);
}

void Window1::contact_sheet_sb_ValueChanged() {
    panel_contact_sheet(veluma::kScreen);
}

bool Window1::contact_sheet_cv_MouseWheel(int, int, int, int deltaY) {
    // The scroll bar keeps its value within its range.
    if (contact_sheet_sb->isEnabled())
        contact_sheet_sb->setValue(contact_sheet_sb->value() + deltaY);
    return false;
}

void Window1::contact_sheet_cv_MouseEnter() {
    status->setTextPlain(
        QStringLiteral("Single Click to select an image, Control Click over an image for "
                       "Popup Menu, Click and Drag to reorder images"));
}

void Window1::contact_sheet_cv_MouseExit() {
    status->setTextPlain(QString());
}

namespace contactsheet {

ShownSheet shown_sheet(Window1& w) {
    ShownSheet s;
    s.sheetsBefore = w.contact_sheet_sb->value();
    const LayoutInput in = layout_input(w, s.sheetsBefore + 1);
    // The cells do not depend on where the page caption's words go, so
    // nothing is measured.
    s.layout = compute_contact_layout(in, {});
    w.bkgnd_top = s.layout.bkgnd_top;
    w.bkgnd_left = s.layout.bkgnd_left;
    w.bkgnd_right = s.layout.bkgnd_right;
    w.bkgnd_bottom = s.layout.bkgnd_bottom;
    s.unit = {in.printable_width, in.printable_height, w.contact_sheet_cv->width(),
              w.contact_sheet_cv->height()};
    return s;
}

} // namespace contactsheet

bool Window1::contact_sheet_cv_MouseDown(int X, int Y) {
    selected_thumb = 0;
    const contactsheet::ShownSheet sheet = contactsheet::shown_sheet(*this);
    const contactsheet::ContactLayout& l = sheet.layout;
    // The dragged picture keeps the canvas's down ratio across as well.
    const veluma::PointsPerPixel down = sheet.unit.down();
    const contactsheet::CellHit hit =
        contactsheet::cell_at(l, row_cnt, col_cnt, sheet.unit, X, Y, handBack);
    QPoint origin;
    if (hit.hit()) {
        const int n =
            contactCellPosition(hit.row, hit.column, row_cnt, col_cnt, sheet.sheetsBefore);
        if (n <= I_count) {
            selected_thumb = n;
            Event_EnableMenuItems();
            highlight_image(down.pixelsX(l.cell_width), down.pixelsY(l.cell_height),
                            QColor(0, 0, 0), 192, true, down.pixelsY(30));
            origin = QPoint(hit.cell.x, hit.cell.y);
            box_width = down.pixelsX(l.cell_width);
            box_height = down.pixelsY(l.cell_height);
            box_x_offset = X - hit.cell.x;
            box_y_offset = Y - hit.cell.y;
        }
    }
    memo(QStringLiteral("Selected Thumb") + QString::number(selected_thumb));

    if (selected_thumb != 0 && contextualPress()) {
        // The pressed cell darkens while its menu is open.
        if (highlighted_image)
            contact_sheet_cv->graphics().DrawPicture(*highlighted_image, origin.x(), origin.y());
        if (suppress_thumb[thumb_order[selected_thumb]])
            contact_cm2->Popup(QCursor::pos());
        else
            contact_cm1->Popup(QCursor::pos());
        panel_contact_sheet(veluma::kScreen);
        do_return_true = false;
        return true;
    }
    if (selected_thumb != 0) {
        contact_mouse_down = true;
        do_return_true = true;
        return true;
    }
    panel_contact_sheet(veluma::kScreen);
    return false;
}

void Window1::contact_sheet_cv_MouseDrag(int X, int Y) {
    if (!do_return_true || selected_thumb == 0) return;
    // With the press's flag set this only repaints the last composed sheet,
    // which also wipes the previous step's drag picture.
    panel_contact_sheet(veluma::kScreen);
    if (highlighted_image)
        contact_sheet_cv->graphics().DrawPicture(*highlighted_image, X - box_x_offset,
                                                 Y - box_y_offset);
}

void Window1::contact_sheet_cv_MouseUp(int X, int Y) {
    if (!do_return_true) return;
    int drop = selected_thumb;
    const contactsheet::ShownSheet sheet = contactsheet::shown_sheet(*this);
    const contactsheet::CellHit hit =
        contactsheet::cell_at(sheet.layout, row_cnt, col_cnt, sheet.unit, X, Y, handBack);
    if (hit.hit()) {
        const int n =
            contactCellPosition(hit.row, hit.column, row_cnt, col_cnt, sheet.sheetsBefore);
        if (n > I_count) {
            drop = 0;
        } else {
            drop = n;
            Graphics& g = contact_sheet_cv->graphics();
            g.ForeColor = QColor(34, 56, 237);
            g.PenWidth = 3;
            g.PenHeight = 3;
            g.DrawRect(hit.cell.x, hit.cell.y, whole(hit.cell.width() - 3),
                       whole(hit.cell.height() - 3));
        }
    }
    if (drop != 0) {
        if (drop != selected_thumb) move_thumb_order(selected_thumb, drop - selected_thumb);
        selected_thumb = drop;
    }
    memo(QStringLiteral("Selected=") + QString::number(selected_thumb));
    contact_mouse_down = false;
    panel_contact_sheet(veluma::kScreen);
}
