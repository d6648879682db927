/*
 * Asks for confirmation, then takes the C-graded images out of the set and brings the main window
 * back in line with what is left. The dialog is a single instance made on first use, and Cancel
 * only hides it. On confirmation the removal runs first, because the scroll bar, display order and
 * layout resets that follow depend on the new image count.
 */
#include "images/delete_image.h"

#include <QPushButton>
#include <QScrollBar>

#include "app/embedded_pictures.h"
#include "images/display_order.h"
#include "images/image_set_ops.h"
#include "mainwindow/window1.h"

using namespace veluma;

namespace {

delete_image* g_delete = nullptr;

StaticText* text(QWidget* parent, const QString& t, int x, int y, int w, int h, double size,
                 bool bold, bool wrap) {
    // The parent widget owns the label and deletes it, so callers keep plain pointers.
    auto* s = new StaticText(t, parent);
    s->setGeometry(x, y, w, h);
    s->setFont(programFont(QStringLiteral("System"), size, bold));
    s->setWordWrap(wrap);
    return s;
}

} // namespace

delete_image* delete_image::instance() {
    if (!g_delete) g_delete = new delete_image;
    return g_delete;
}

bool delete_image::exists() {
    return g_delete != nullptr;
}

delete_image::delete_image() : QDialog(Window1::exists() ? &Window1::instance() : nullptr) {
    setWindowTitle(QStringLiteral("Delete \"C\" Grade Images"));
    resize(504, 124);
    setMinimumSize(64, 64);
    Canvas1 = new Canvas(this);
    Canvas1->setGeometry(21, 14, 64, 64);
    Canvas1->Paint = [this](Graphics& g) { Canvas1_Paint(g); };
    StaticText1 =
        text(this, QStringLiteral("Are you sure you want to remove your \"C\" grade images?"), 100,
             10, 392, 32, 13, true, true);
    StaticText4 =
        text(this, QStringLiteral("The images will be removed from veluma, but NOT deleted."), 100,
             44, 348, 16, 10, false, false);
    StaticText3 = text(this, QStringLiteral("Contact Sheet and Page Layouts Will Be Reset"), 100,
                       62, 275, 14, 10, false, true);
    PushButton2 = new QPushButton(QStringLiteral("Cancel"), this);
    PushButton2->setGeometry(280, 88, 69, 20);
    PushButton2->setFont(programFont(QStringLiteral("System"), 12));
    PushButton1 = new QPushButton(QStringLiteral("Remove Images"), this);
    PushButton1->setGeometry(361, 88, 123, 20);
    PushButton1->setFont(programFont(QStringLiteral("System"), 12));
    // Without this, the button would answer Return itself whenever it had the focus, since QDialog
    // buttons are auto-default.
    PushButton1->setAutoDefault(false);
    // Cancel is the default button: Return presses it, as Escape does.
    PushButton2->setDefault(true);
    nameControl(Canvas1, QStringLiteral("Canvas1"));
    nameControl(StaticText1, QStringLiteral("StaticText1"));
    nameControl(StaticText4, QStringLiteral("StaticText4"));
    nameControl(StaticText3, QStringLiteral("StaticText3"));
    nameControl(PushButton2, QStringLiteral("PushButton2"));
    nameControl(PushButton1, QStringLiteral("PushButton1"));
    setTabOrder(PushButton1, PushButton2);
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    // Escape closes a dialog through reject(): the same as Cancel.
    connect(this, &QDialog::rejected, this, [this] { hide(); });
    StaticText1_Open();
}

delete_image::~delete_image() {
    // When the main window is the parent, Qt deletes this dialog with it; the reset keeps
    // instance() from returning a dangling pointer.
    if (g_delete == this) g_delete = nullptr;
}

void delete_image::StaticText1_Open() {}

void delete_image::Canvas1_Paint(Graphics&) {
    const Picture* icon = pictures::caution();
    Window1::instance().button_paint(Canvas1, icon ? *icon : Picture(), 0);
}

void delete_image::PushButton2_Action() {
    hide();
}

void delete_image::PushButton1_Action() {
    // Hiding keeps the object alive, so the rest of this method may still run and the next
    // instance() returns the same window.
    hide();
    Window1& w = Window1::instance();
    const int removed = removeGradeC(w, w.thumb_caption);
    // If no image was removed, the numbering still holds, so the order, selection and layouts are
    // left as they are.
    if (removed > 0) {
        if (w.I_count > 0) {
            w.image_ready = true;
            w.view_sb_main->setEnabled(true);
            // The range is set before the value because a scroll bar clamps its value to its
            // range: with 12 images left it runs from 1 to 12 and then shows image 1.
            w.view_sb_main->setMaximum(w.I_count);
            w.view_sb_main->setMinimum(1);
            w.view_sb_main->setValue(1);
            w.view_sb_main->setVisible(true);
            w.view_sb_main->setPageStep(1);
        } else {
            w.image_ready = false;
            w.view_sb_main->setEnabled(false);
            w.thumb_select_sb->setEnabled(false);
        }
        // An old order can name numbers above the new count: after 3, 1, 2 loses one image,
        // position 1 would still ask for image 3 of 2. Resetting up to kMaxImages, not just
        // I_count, also gives positions filled by later additions their own number.
        display_order::reset_identity(w.thumb_order, kMaxImages);
        w.layout_pointer = 0;
        w.selected = 0;
        w.page_layout_sb->setEnabled(false);
        w.event_cell = 0;
        w.event_layout_sb->setEnabled(false);
        // The strip's last pick must not name an image that is gone.
        if (w.Thumb_scroll_select > w.I_count) w.Thumb_scroll_select = 0;
    }
    // Runs even when nothing was removed.
    w.Refresh(true);
}
