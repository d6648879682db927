// The Image Adjust window's form, its life (made on first use, hidden by a
// page switch of the main window, ended by its close box), its tab change and
// resize, and the main window's two operations that keep it on the selected
// frame.

#include "masks/image_adjust_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include "mainwindow/window1.h"
#include "platform/controls.h"

using namespace veluma;

namespace {

// A QPointer turns null by itself when the window is deleted, for instance along with its parent,
// so exists() does not depend on the close path alone.
QPointer<options> g_window;

constexpr unsigned L = AnchorLeft, T = AnchorTop, R = AnchorRight, B = AnchorBottom;

} // namespace

// Makes the window on first use and shows it at once; later calls return the same object without
// showing it, which is why openImageAdjust also calls Show. The pointer is set before the open
// handlers run, so a call back to this accessor from them finds the window instead of making a
// second one.
options& options::instance() {
    if (!g_window) {
        g_window = new options();
        g_window->mask_bar_Open();
        g_window->overlay_bar_Open();
        // Value changes are reported from here on; the open handlers' own
        // settings are not a user's scroll.
        options* o = g_window.data();
        connect(o->mask_bar, &QScrollBar::valueChanged, o,
                [o](int) { o->mask_bar_ValueChanged(); });
        connect(o->overlay_bar, &QScrollBar::valueChanged, o,
                [o](int) { o->overlay_bar_ValueChanged(); });
        o->show();
    }
    return *g_window;
}

bool options::exists() {
    return !g_window.isNull();
}

void options::destroyInstance() {
    // Deleting a null pointer does nothing, so this may be called when no editor exists.
    delete g_window.data();
}

options::options()
    : QWidget(Window1::exists() ? &Window1::instance() : nullptr,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                  Qt::WindowMinMaxButtonsHint) {
    // An accepted close therefore also destroys the object, while the hide() of a page switch
    // leaves it alive with its choices.
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    // A page switch of the main window hides the editor; it keeps its state.
    if (Window1::exists() && Window1::instance().TabPanel1)
        connect(Window1::instance().TabPanel1, &TabPanel::Change, this, [this] {
            // Lowering the flag stops maskwindow_set and maskwindow_clear from composing previews
            // for a hidden editor. openImageAdjust raises it again.
            Window1::instance().options_window = false;
            hide();
        });
    // Each resizeEvent restarts this single-shot timer, so a run of resizes less than 250 ms apart
    // ends in one composition instead of one per step.
    resizeEnd_ = new QTimer(this);
    resizeEnd_->setSingleShot(true);
    resizeEnd_->setInterval(250);
    connect(resizeEnd_, &QTimer::timeout, this, [this] { Event_Resized(); });
}

options::~options() {
    // The editor is a child of the main window and may be destroyed in the course of that window's
    // end, hence the test before touching it.
    if (Window1::exists()) Window1::instance().options_window = false;
}

void options::Layout() {
    setObjectName(QStringLiteral("options"));
    setWindowTitle(QStringLiteral("Image Adjust"));
    resize(520, 320);
    setMinimumSize(500, 300);
    setMaximumSize(32000, 32000);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Centres the window in the area left free by the desktop's panels: on an area of 1920 x
        // 1040 at (0, 0) it lands at (700, 360).
        move(area.x() + (area.width() - 520) / 2, area.y() + (area.height() - 320) / 2);
    }
}

void options::CreateControls() {
    _CreateControls0();
}

void options::_CreateControls0() {
    // Has to exist before any control is made, because each one is registered through
    // form_->place. The size matches the one set in Layout(), and the coordinates below are
    // measured on it.
    form_ = std::make_unique<FormLayout>(this, QSize(520, 320));
    TabPanel1 = new TabPanel(this, {QStringLiteral("Mask"), QStringLiteral("Overlay")});
    nameControl(TabPanel1, QStringLiteral("TabPanel1"));
    TabPanel1->tabBar()->setFont(programFont(QStringLiteral("System"), 10));
    form_->place(TabPanel1, 12, 6, 496, 304, L | T | R | B);
    connect(TabPanel1, &TabPanel::Change, this, [this] { TabPanel1_Change(); });
    QWidget* maskPage = TabPanel1->page(0);
    QWidget* overlayPage = TabPanel1->page(1);

    auto canvas = [this](QWidget* page, const QString& name, int x, int y, int w, int h,
                         unsigned anchors) {
        auto* cv = new Canvas(page);
        nameControl(cv, name);
        cv->setFocusPolicy(Qt::NoFocus);
        form_->place(cv, x, y, w, h, anchors);
        return cv;
    };
    auto bar = [this](QWidget* page, const QString& name, bool tracking) {
        auto* sb = new QScrollBar(Qt::Vertical, page);
        nameControl(sb, name);
        sb->setRange(0, 1);
        sb->setValue(0);
        sb->setSingleStep(1);
        sb->setPageStep(10);
        // Without tracking, a drag reports its value on release instead of at every step. The
        // overlay bar is made that way, while the mask bar follows the drag.
        sb->setTracking(tracking);
        sb->setFocusPolicy(Qt::StrongFocus);
        form_->place(sb, 477, 48, 16, 222, T | R | B);
        return sb;
    };
    auto group = [this](QWidget* page, const QString& name, const QString& caption) {
        auto* g = new QGroupBox(caption, page);
        nameControl(g, name);
        g->setFont(programFont(QStringLiteral("System"), 12));
        form_->place(g, 21, 33, 309, 239, L | T | R | B);
        return g;
    };

    overlay_scroll = canvas(overlayPage, "overlay_scroll", 343, 48, 134, 222, T | R | B);
    overlay_scroll->MouseDown = [this](int x, int y) { return overlay_scroll_MouseDown(x, y); };
    overlay_scroll->Paint = [this](Graphics& g) { overlay_scroll_Paint(g); };
    overlay_scroll->MouseWheel = [this](int x, int y, int dx, int dy) {
        return overlay_scroll_MouseWheel(x, y, dx, dy);
    };
    overlay_bar = bar(overlayPage, "overlay_bar", false);
    overlaybox = group(overlayPage, "overlaybox", QStringLiteral("Overlay Image"));
    maskbox = group(maskPage, "maskbox", QStringLiteral("Mask Image"));
    overlay_can = canvas(overlayPage, "overlay_can", 36, 61, 277, 195, L | T | R | B);
    overlay_can->Paint = [this](Graphics& g) { overlay_can_Paint(g); };
    mask_can = canvas(maskPage, "mask_can", 36, 61, 277, 195, L | T | R | B);
    mask_can->Paint = [this](Graphics& g) { mask_can_Paint(g); };
    mask_scroll = canvas(maskPage, "mask_scroll", 343, 48, 134, 222, T | R | B);
    mask_scroll->MouseDown = [this](int x, int y) { return mask_scroll_MouseDown(x, y); };
    mask_scroll->Paint = [this](Graphics& g) { mask_scroll_Paint(g); };
    mask_scroll->MouseWheel = [this](int x, int y, int dx, int dy) {
        return mask_scroll_MouseWheel(x, y, dx, dy);
    };
    mask_bar = bar(maskPage, "mask_bar", true);
    // The previews lie inside their group boxes.
    overlay_can->raise();
    mask_can->raise();

    // The strip sizes follow from the button widths with a 2-pixel margin at each end: 2 + 3 * 59
    // + 2 = 181 here, and 2 + 2 * 30 + 2 = 64 for the rotation strips. A changed width must be
    // carried through to both.
    function_canvas = canvas(maskPage, "function_canvas", 236, 278, 181, 23, R | B);
    function_canvas->Paint = [this](Graphics& g) { function_canvas_Paint(g); };
    function_canvas->MouseDown = [this](int x, int y) { return function_canvas_MouseDown(x, y); };
    function_canvas->MouseUp = [this](int x, int y) { function_canvas_MouseUp(x, y); };
    function_canvas->MouseEnter = [this] { function_canvas_MouseEnter(); };
    rot_canvas = canvas(maskPage, "rot_canvas", 429, 278, 64, 23, R | B);
    rot_canvas->Paint = [this](Graphics& g) { rot_canvas_Paint(g); };
    rot_canvas->MouseDown = [this](int x, int y) { return rot_canvas_MouseDown(x, y); };
    rot_canvas->MouseUp = [this](int x, int y) { rot_canvas_MouseUp(x, y); };
    rot_canvas->MouseEnter = [this] { rot_canvas_MouseEnter(); };
    function_canvas1 = canvas(overlayPage, "function_canvas1", 236, 278, 181, 23, R | B);
    function_canvas1->Paint = [this](Graphics& g) { function_canvas1_Paint(g); };
    function_canvas1->MouseDown = [this](int x, int y) { return function_canvas1_MouseDown(x, y); };
    function_canvas1->MouseUp = [this](int x, int y) { function_canvas1_MouseUp(x, y); };
    function_canvas1->MouseEnter = [this] { function_canvas1_MouseEnter(); };
    rot_canvas1 = canvas(overlayPage, "rot_canvas1", 429, 278, 64, 23, R | B);
    rot_canvas1->Paint = [this](Graphics& g) { rot_canvas1_Paint(g); };
    rot_canvas1->MouseDown = [this](int x, int y) { return rot_canvas1_MouseDown(x, y); };
    rot_canvas1->MouseUp = [this](int x, int y) { rot_canvas1_MouseUp(x, y); };
    rot_canvas1->MouseEnter = [this] { rot_canvas1_MouseEnter(); };
}

// Brings back an editor that a page switch has hidden and puts it in front with the keyboard.
void options::Show() {
    show();
    raise();
    activateWindow();
}

// The two tabs share options_buff, so turning to a tab composes the preview again for it. Dropping
// high_res first makes that composition use the thumbnails.
void options::TabPanel1_Change() {
    high_res = false;
    call_options(9);
}

void options::Event_Resized() {
    call_options(9);
}

// On an ordinary close this runs twice, from Event_CancelClose and again from Event_Close, so each
// step must bear repeating. The mask and overlay choices are left alone; just the frame's picture
// is released.
void options::closeSteps() {
    if (Window1::exists()) Window1::instance().options_window = false;
    temp_buff = Picture();
    hide();
}

bool options::Event_CancelClose(bool) {
    closeSteps();
    // False means that the close goes on; closeEvent would ignore the event on true.
    return false;
}

void options::Event_Close() {
    closeSteps();
}

void options::closeEvent(QCloseEvent* e) {
    if (Event_CancelClose(false)) {
        e->ignore();
        return;
    }
    Event_Close();
    e->accept();
    // The window is gone for its users at once; its object goes at the next
    // turn of the event loop, and the accessor makes a new one meanwhile.
    if (g_window == this) g_window = nullptr;
}

void options::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The controls move at once with the window, while the costlier preview waits for the timer.
    // Both members are tested because they are set during construction.
    if (form_) form_->apply();
    // The preview is composed again once the user has ended the resize.
    if (resizeEnd_) resizeEnd_->start();
}

// Needs a selected frame, since box[selected] is dereferenced without a test. The library that the
// user asked for is loaded first, and both are loaded before the editor is made or composes
// anything.
void Window1::openImageAdjust(bool overlayFirst) {
    if (overlayFirst) {
        overlay_load2();
        mask_load2();
    } else {
        mask_load2();
        overlay_load2();
    }
    const p_layout& frame = *box[selected];
    selected_for_mask = frame.image();
    // call_options copies this number and selected_for_mask into t1 and t2, so both must be set
    // before it is called.
    pointer_for_mask = selected;
    options_window = true;
    // The editor opens on this frame's own choices, whatever frame it showed
    // before or whether it is new, so Apply untouched changes nothing.
    options& editor = options::instance();
    editor.takeFrame(frame);
    // The editor keeps its tab for a mask and turns to its Overlay tab for an overlay.
    editor.call_options(overlayFirst ? 1 : 9);
    editor.Show();
}

// Follows a change of selection. With no valid frame selected it returns early and the previous
// numbers stay in place.
void Window1::maskwindow_set() {
    if (selected < 1 || selected > layout_pointer || !box[selected]) return;
    const p_layout& f = *box[selected];
    selected_for_mask = f.image();
    pointer_for_mask = selected;
    // The numbers above are updated even when the editor is not in use. The test comes before
    // instance(), which would otherwise make and show a window just because a frame was selected.
    if (!options_window || !options::exists()) return;
    options& o = options::instance();
    o.takeFrame(f);
    o.call_options(9);
}

// Copies the frame's values without composing, so the caller follows it with call_options. Choices
// made in the editor but not applied are overwritten.
void options::takeFrame(const p_layout& f) {
    image_rotation = f.rot();
    mask_select = f.mask();
    overlay_select = f.over();
    mask_rotation = f.rot_m();
    overlay_rotation = f.rot_o();
}

void Window1::maskwindow_clear() {
    // With both numbers at 0, call_options reads no picture and draws the cleared grey buffer, and
    // Apply finds no frame to rewrite.
    pointer_for_mask = 0;
    selected_for_mask = 0;
    if (options_window && options::exists()) options::instance().call_options(9);
}

void Window1::maskwindow_close() {
    pointer_for_mask = 0;
    selected_for_mask = 0;
    // close() goes through closeEvent and ends the object, unlike a page switch. Choices that were
    // not applied are lost with it.
    if (options_window && options::exists()) options::instance().close();
}
