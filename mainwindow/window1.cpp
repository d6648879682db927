/*
 * Builds the program's single main window and turns Qt's events into calls of its Event_ handlers.
 * The first call of instance() runs the constructor, which lays out the frame and creates the
 * controls from registered builders in the fixed order of the group lists; the open handlers
 * follow. From then on the overrides receive close, move, resize, key and drop events and pass
 * them on, some held back by opened_, by BusyGuard or by the control that has the focus. The event
 * filter adds what child widgets receive first, such as a mouse press on a canvas.
 */
#include "mainwindow/window1.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>

#include "app/menu.h"
#include "app/my_app.h"
#include "platform/canvas.h"
#include "platform/event_loop.h"
#include "platform/files.h"

using namespace veluma;

namespace {
// Set by the constructor and cleared by the destructor, so it never outlives the window it points
// to.
Window1* g_window = nullptr;
}

// The first call builds the window and runs all the open handlers before it returns. A handler
// that calls instance() meanwhile gets the same window, because g_window is already set; it must
// not count on opened_ yet.
Window1& Window1::instance() {
    if (!g_window) {
        g_window = new Window1;
        // The window has been built; the framework's open events follow.
        g_window->Event_Open();
        // Event_Open runs before the controls' own open handlers, so these find whatever it has
        // set up. opened_ turns true only after both, which keeps resizeEvent from running the
        // page layout on a window still being opened.
        g_window->raiseControlOpenEvents();
        g_window->opened_ = true;
    }
    return *g_window;
}

// Asks without side effects, where instance() would build the window.
bool Window1::exists() {
    return g_window != nullptr;
}

// Deleting null does nothing, so this may be called with no window or twice. A later instance()
// builds a new one.
void Window1::destroyInstance() {
    delete g_window;
    g_window = nullptr;
}

// The order matters: Layout makes the content widget that FormLayout and the controls are placed
// on, and the menu handlers are added once the controls exist.
Window1::Window1() : QMainWindow(nullptr) {
    // Set first, so that code reached while the controls are being built can call instance()
    // without starting a second window.
    g_window = this;
    Layout();
    CreateControls();
    AddMenuHandlers();
    // The end of a live resize is the moment the size stops changing.
    resizeEndTimer_ = new QTimer(this);
    // Each resize starts the timer again, so Event_Resized comes once, 250 ms after the last one.
    // Resizes at 0, 100 and 200 ms give a single call at about 450 ms.
    resizeEndTimer_->setSingleShot(true);
    resizeEndTimer_->setInterval(250);
    connect(resizeEndTimer_, &QTimer::timeout, this, [this] { Event_Resized(); });
    // The window itself holds the keyboard until a control takes it.
    setFocus(Qt::OtherFocusReason);
}

Window1::~Window1() {
    // The test keeps the destructor from clearing a pointer that has since been set to another
    // window.
    if (g_window == this) g_window = nullptr;
}

// Sets up the frame and the empty content area; no control is made here. The menu is attached
// first, as the final height depends on the menu bar.
void Window1::Layout() {
    Menu::instance().attach(this);
    // Placement 0, a document window with zoom and minimise boxes and no close box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinMaxButtonsHint);
    setWindowTitle(QStringLiteral(" Veluma"));
    content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    content->setMinimumSize(800, 590);
    content->setMaximumSize(32000, 32000);
    content->resize(800, 590);
    // The filter is how eventFilter learns of the content's own resizes, which the window's
    // resizeEvent comes too early to see.
    content->installEventFilter(this);
    setCentralWidget(content);
    // The window has to be taller than the content by the menu bar: with a bar 22 pixels high it
    // becomes 800 x 612, which leaves 590 for the controls.
    resize(800, 590 + (menuBar() ? menuBar()->sizeHint().height() : 0));
}

// The add functions only register builders under their keys; the _CreateControls functions then
// run them. The order of registration therefore does not matter, while the order in the group
// lists does.
void Window1::CreateControls() {
    // The size given here equals the content's starting size in Layout; change the two together,
    // or the anchors start from a size the content does not have.
    form = std::make_unique<FormLayout>(content, QSize(800, 590));
    addFrameBuilders();
    addViewPageBuilders();
    addContactSheetBuilders();
    addPageLayoutBuilders();
    addEventLayoutBuilders();
    addInfoPageBuilders();
    _CreateControls0();
    _CreateControls1();
    _CreateControls2();
    _CreateControls3();
    // The builders have done their work once the controls exist. Calling buildControls with any
    // name after this throws.
    builders_.clear();
}

namespace {
// Turns the literal lists below into name and index pairs; index -1 marks a control that belongs
// to no array.
QVector<Window1::ControlName> names(std::initializer_list<const char*> list) {
    QVector<Window1::ControlName> out;
    for (const char* n : list) {
        // "name#i" is the member of index i of a control array.
        const QString s = QString::fromLatin1(n);
        // "pl_photo_size#2" splits at the hash into the name "pl_photo_size" and index 2, while
        // "cs_gap" has no hash and gets -1.
        const int hash = s.indexOf(QLatin1Char('#'));
        if (hash < 0)
            out.push_back({s, -1});
        else
            out.push_back({s.left(hash), s.mid(hash + 1).toInt()});
    }
    return out;
}

// The list is made on the first call and kept. The order is the order of creation, and Qt puts a
// later sibling above an earlier one, so moving a name can change what covers what. A new control
// needs both a name in one of these groups and a builder with the same key.
const QVector<Window1::ControlName>& group0() {
    static const auto g = names({"thumb_select_cv",
                                 "slide_CM",
                                 "layout_cm2",
                                 "Timer4",
                                 "contact_cm1",
                                 "contact_cm2",
                                 "Timer2",
                                 "layout_cm1",
                                 "TabPanel1",
                                 "cs_rotation_group",
                                 "cs_rotation_tall",
                                 "cs_rotation_wide",
                                 "cs_rotation_default",
                                 "cs_rotation_custom",
                                 "cs_options_group",
                                 "cs_punch_off",
                                 "cs_image_name",
                                 "cs_path_name",
                                 "cs_page_number",
                                 "StaticText5",
                                 "cs_gap",
                                 "cs_page_caption",
                                 "cs_page_color",
                                 "cs_drop_shadow",
                                 "cs_rows",
                                 "cs_cols",
                                 "StaticText1",
                                 "StaticText2",
                                 "cs_auto_level",
                                 "cs_keyline",
                                 "cs_imagename_size",
                                 "cs_imagename_font",
                                 "cs_caption_size",
                                 "cs_caption_font",
                                 "cs_caption",
                                 "cs_caption_clr",
                                 "cs_caption_position",
                                 "cs_watermark",
                                 "cs_punch_location",
                                 "cs_start_number",
                                 "StaticText3",
                                 "cs_background",
                                 "BevelButton2",
                                 "cs_border",
                                 "border_canvas",
                                 "keyline_canvas",
                                 "cs_border_size_menu",
                                 "cs_square_bounds",
                                 "cs_imagename_location",
                                 "cs_pathname_size"});
    return g;
}

// Members of a control array need not be created in index order: pl_photo_size starts with 2, then
// 0, 1, 3 and 4, and 5 follows after other controls.
const QVector<Window1::ControlName>& group1() {
    static const auto g = names({"contact_sheet_sb",
                                 "page_layout_sb",
                                 "view_cv_second",
                                 "view_cv_main",
                                 "GroupBox3",
                                 "pl_photo_size#2",
                                 "pl_photo_size#0",
                                 "pl_photo_size#1",
                                 "pl_photo_size#3",
                                 "pl_photo_size#4",
                                 "image_size",
                                 "StaticText6",
                                 "pl_gap",
                                 "pl_scale_menu",
                                 "GapText",
                                 "pl_photo_size#5",
                                 "pl_height",
                                 "pl_width",
                                 "StaticText8",
                                 "tweek",
                                 "paper5",
                                 "event_layout_cv",
                                 "event_layout_sb",
                                 "GroupBox5",
                                 "event_list",
                                 "comment_field",
                                 "Separator1",
                                 "StaticText24",
                                 "MAIL",
                                 "cs_grade_group",
                                 "cs_grade_a",
                                 "cs_grade_c",
                                 "cs_grade_b",
                                 "cs_no_grade",
                                 "l_position",
                                 "paper_text_size1",
                                 "print_text_size1",
                                 "c_page_status",
                                 "c_scale",
                                 "paper_text_size2",
                                 "print_text_size2",
                                 "p_page_status",
                                 "paper_text_size3",
                                 "print_text_size3",
                                 "e_page_status",
                                 "pl_options_group",
                                 "pl_page_color"});
    return g;
}

const QVector<Window1::ControlName>& group2() {
    static const auto g = names({"pl_drop_shadow",
                                 "pl_image_name",
                                 "pl_keyline",
                                 "pl_auto_level",
                                 "pl_imagename_size",
                                 "pl_dropshadow_size",
                                 "pl_dropshadow_clr",
                                 "pl_imagename_font",
                                 "pl_caption_size",
                                 "pl_caption_font",
                                 "pl_caption_clr",
                                 "pl_caption_position",
                                 "pl_punch_off",
                                 "pl_center_layout",
                                 "pl_page_caption",
                                 "pl_watermark",
                                 "pl_snap_option",
                                 "pl_background",
                                 "BevelButton1",
                                 "pl_manual",
                                 "pl_caption",
                                 "pl_cropmarks",
                                 "cs_hi_res_pb",
                                 "pl_hi_res_pb",
                                 "lb",
                                 "view_sb_main",
                                 "view_sb_second",
                                 "paper1_L",
                                 "contact_sheet_cv",
                                 "paper3_L",
                                 "page_layout_cv",
                                 "pl_remove",
                                 "pl_image",
                                 "pl_text",
                                 "CCW",
                                 "CW",
                                 "Canvas12",
                                 "main_grade",
                                 "main_play",
                                 "second_grade",
                                 "skip_button",
                                 "mode_select",
                                 "thumb_select_sb"});
    return g;
}

// These come last in the creation order, after the controls of all the pages.
const QVector<Window1::ControlName>& group3() {
    static const auto g = names({"status", "VersionText"});
    return g;
}

// Reverses the split made by names(), so {"pl_photo_size", 2} gives "pl_photo_size#2" again.
// Builders have to be registered under exactly this form.
QString builderKey(const Window1::ControlName& c) {
    return c.index < 0 ? c.name : c.name + QLatin1Char('#') + QString::number(c.index);
}
} // namespace

// Joins the groups in the order in which CreateControls builds them. It reads only the lists, so
// it still works after the builders have been cleared.
const QVector<Window1::ControlName>& Window1::creationOrder() {
    static const QVector<ControlName> all = [] {
        QVector<ControlName> v;
        v += group0();
        v += group1();
        v += group2();
        v += group3();
        return v;
    }();
    return all;
}

// Runs the builders in list order. A name without a builder throws and ends the building of the
// window, so a misspelt name shows at the first start instead of leaving a null control.
void Window1::buildControls(const QVector<ControlName>& list) {
    for (const ControlName& c : list) {
        const auto it = builders_.find(builderKey(c));
        if (it == builders_.end())
            throw std::logic_error("no builder for control " + builderKey(c).toStdString());
        // The entry stays in the map, so a name listed twice would run its builder twice.
        it->second();
    }
}

// This and the next three functions each build one group. They have to be called in number order
// to agree with creationOrder().
void Window1::_CreateControls0() {
    buildControls(group0());
}
void Window1::_CreateControls1() {
    buildControls(group1());
}
void Window1::_CreateControls2() {
    buildControls(group2());
}
void Window1::_CreateControls3() {
    buildControls(group3());
}

// Runs the handlers collected in openHandlers_ once, in their stored order; a second call finds
// none of them left.
void Window1::raiseControlOpenEvents() {
    // The list is moved out first, so a handler that adds another cannot disturb the loop. One
    // added that way stays in openHandlers_ and is not run by this call. The clear() is needed
    // because a moved-from container has no guaranteed content.
    const auto handlers = std::move(openHandlers_);
    openHandlers_.clear();
    for (const auto& open : handlers)
        open();
}

// This and the accessors below look the item up by name at each call and keep no pointer, so a
// changed menu name must be changed here as well.
QAction* Window1::About() const {
    return Menu::instance().item(QStringLiteral("About"));
}
QAction* Window1::EditPreferences() const {
    return Menu::instance().item(QStringLiteral("EditPreferences"));
}
QAction* Window1::FilePrintToFile() const {
    return Menu::instance().item(QStringLiteral("FilePrintToFile"));
}
QAction* Window1::FilePrint() const {
    return Menu::instance().item(QStringLiteral("FilePrint"));
}
QAction* Window1::FileMargins() const {
    return Menu::instance().item(QStringLiteral("FileMargins"));
}
QAction* Window1::FilePageSetup() const {
    return Menu::instance().item(QStringLiteral("FilePageSetup"));
}
QAction* Window1::FileSaveAsLayout() const {
    return Menu::instance().item(QStringLiteral("FileSaveAsLayout"));
}
QAction* Window1::FileSaveLayout() const {
    return Menu::instance().item(QStringLiteral("FileSaveLayout"));
}
QAction* Window1::FileOpenLayout() const {
    return Menu::instance().item(QStringLiteral("FileOpenLayout"));
}
QAction* Window1::FileSelectFolder() const {
    return Menu::instance().item(QStringLiteral("FileSelectFolder"));
}

// show() alone may leave a window that is already visible behind others; raise() and
// activateWindow() ask for it to come to the front and get the keyboard.
void Window1::Show() {
    show();
    raise();
    activateWindow();
}

// The argument is ignored. update() only schedules a repaint of the window itself, so each canvas
// at any depth below it is told separately.
void Window1::Refresh(bool) {
    update();
    for (Canvas* c : findChildren<Canvas*>())
        c->Refresh();
}

// geometry() leaves out the window frame, so Left and Top give the corner of the area inside it,
// not of the title bar.
int Window1::Left() const {
    return geometry().x();
}
int Window1::Top() const {
    return geometry().y();
}

// The event is accepted whatever Event_Close does, so that handler can tidy up but cannot keep the
// window open.
void Window1::closeEvent(QCloseEvent* e) {
    Event_Close();
    e->accept();
}

// Moves are passed on without a test of opened_, so Event_Moved has to cope with a window that is
// not fully opened.
void Window1::moveEvent(QMoveEvent* e) {
    QMainWindow::moveEvent(e);
    Event_Moved();
}

void Window1::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // The controls follow their anchors before the pages lay out their canvases.
    if (form) form->apply();
    // Before opening is complete the controls follow the size but no page handler runs and the
    // timer is not started.
    if (!opened_) return;
    Event_Resizing();
    // start() on a running timer begins the wait anew, which puts off Event_Resized while the size
    // keeps changing.
    resizeEndTimer_->start();
}

namespace {
// Controls that take every key typed while they hold the focus: text fields,
// pop-ups, check boxes and radio buttons, the tab bar and lists. A key they
// let pass (Return in a one-line field, say) still belongs to them.
bool keepsItsKeys(const QWidget* w) {
    // The casts also match subclasses and give null for a null pointer. QAbstractButton takes in
    // push buttons too, and the two text editors are both named because neither derives from the
    // other.
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QAbstractItemView*>(w);
}
} // namespace

void Window1::keyPressEvent(QKeyEvent* e) {
    // A key reaches the window once, after every control on its way has let
    // it pass; the handler never takes it.
    QWidget* focus = QApplication::focusWidget();
    // With no focus widget, with the focus on the window itself or in another window, this is
    // false and the key counts as the page's.
    const bool controlKey =
        focus && focus != this && focus->window() == this && keepsItsKeys(focus);
    const QString key = veluma::keyCharacter(*e);
    // A key that yields no character is not reported, and one pressed while BusyGuard is busy is
    // dropped, not kept for later.
    if (!controlKey && !key.isEmpty() && !BusyGuard::busy()) Event_KeyDown(key);
    QMainWindow::keyPressEvent(e);
}

void Window1::keyReleaseEvent(QKeyEvent* e) {
    // Letting go of the key that steps the View page stops on an image; a
    // repeat's release is no stop.
    QWidget* focus = QApplication::focusWidget();
    // The same test as in keyPressEvent, so an arrow key released in a text field or list does not
    // touch the slide.
    const bool controlKey =
        focus && focus != this && focus->window() == this && keepsItsKeys(focus);
    // BusyGuard is not asked here, unlike for a press: a release during busy work still reaches
    // hurrySlide(), since no second release would follow.
    if (!controlKey && !e->isAutoRepeat() &&
        (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right) && TabPanel1->Value() == ViewPage)
        hurrySlide();
    QMainWindow::keyReleaseEvent(e);
}

bool Window1::event(QEvent* e) {
    // The count only goes up here, as WindowUnblocked is not watched. It tells how often a modal
    // window has blocked this one, not how many are open now; comparing two readings shows whether
    // one appeared in between.
    if (e->type() == QEvent::WindowBlocked) ++modalsOverWindow_;
    return QMainWindow::event(e);
}

// Does nothing if the window already has the focus, so repeated clicks on a canvas cause no focus
// events.
void Window1::takeKeyboard() {
    if (QApplication::focusWidget() != this) setFocus(Qt::OtherFocusReason);
}

// Returning without accepting refuses the drag, and Qt then sends no drop for it.
void Window1::dragEnterEvent(QDragEnterEvent* e) {
    // A thumbnail dragged from the strip is already in the set: only the page canvases take it.
    if (e->mimeData()->hasFormat(QStringLiteral("application/x-veluma-thumbnail"))) return;
    if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

// Gathers the local files among the dropped links into one DragItem and hands them over in a
// single call.
void Window1::dropEvent(QDropEvent* e) {
    DragItem item;
    for (const QUrl& url : e->mimeData()->urls()) {
        // A web link dropped among files is skipped and the rest are still taken.
        if (!url.isLocalFile()) continue;
        // A name from an older system keeps its bytes, so the drop can name it.
        const QString held = veluma::pathFromBytes(
            QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
        // "caf%E9.jpg" decodes to the lone byte E9, which is not UTF-8, so the held form is used;
        // "caf%C3%A9.jpg" is valid UTF-8 and goes through toLocalFile().
        item.paths << (veluma::pathNotUtf8(held) ? held : url.toLocalFile());
    }
    // The point is relative to the whole window, menu bar included, not to the content widget.
    const QPoint p = e->position().toPoint();
    item.DropLeft = p.x();
    item.DropTop = p.y();
    // The drop is accepted even if nothing comes of it: with no local file, or while busy, the
    // list is discarded.
    e->acceptProposedAction();
    if (!item.paths.isEmpty() && !BusyGuard::busy()) Event_DropObject(item, 0);
}

// Sees events before the watched widget does. Taking the keyboard and applying the form do not
// stop the event, so the canvas still gets its press and the content its resize; only a press that
// MAIL_MouseDown takes ends here.
bool Window1::eventFilter(QObject* watched, QEvent* event) {
    // A press on a canvas (a page, a view, the strip, a picture button) gives
    // the keyboard back to the window, so the page's keys act on what was clicked.
    if (event->type() == QEvent::MouseButtonPress && qobject_cast<Canvas*>(watched)) takeKeyboard();
    // The controls follow the content area, which the window lays out after its own resize.
    if (watched == content && event->type() == QEvent::Resize && form) form->apply();
    // A static text raises MouseDown; the contact line is the one that handles it.
    if (watched == MAIL && MAIL && event->type() == QEvent::MouseButtonPress) {
        // The coordinates are relative to MAIL, because the event was addressed to that widget.
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        // The sender is saved and put back, so a handler already running when this press arrives
        // still finds its own sender afterwards.
        QWidget* before = eventSender;
        eventSender = MAIL;
        const bool taken = MAIL_MouseDown(p.x(), p.y());
        eventSender = before;
        // Returning true keeps the press from MAIL itself; otherwise it goes on as usual.
        if (taken) return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
