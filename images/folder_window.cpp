/*
 * Builds and runs the dialog that picks what to load, and passes the choice on to the main window.
 * One instance is shared through g_folder: it is made on first use, only hidden by Cancel and OK,
 * and destroyed by the close box. Being shown or activated resets the replace choice. OK hides the
 * dialog, then either goes to project loading or asks for a folder, empties the old set if told
 * to, loads, sorts and redraws the page in view.
 */
#include "images/folder_window.h"

#include <initializer_list>
#include <utility>

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QScrollBar>

#include "app/my_app.h"
#include "images/display_order.h"
#include "images/image_set_ops.h"
#include "mainwindow/window1.h"
#include "platform/dialogs.h"
#include "platform/picture.h"

using namespace veluma;

namespace {

// Null until instance() first runs, and again once the dialog is closed or destroyed. It does not
// own the dialog.
folder_window* g_folder = nullptr;

// Makes a label at a fixed place, owned by its parent. x and y count from the parent's corner, so
// labels inside the group box need converted coordinates.
StaticText* text(QWidget* parent, const QString& t, int x, int y, int w, int h, double size,
                 bool wrap, QColor colour = QColor(0, 0, 0), const QString& font = "System") {
    auto* s = new StaticText(t, parent);
    s->setGeometry(x, y, w, h);
    s->setFont(programFont(font, size));
    s->setWordWrap(wrap);
    QPalette pal = s->palette();
    pal.setColor(QPalette::WindowText, colour);
    s->setPalette(pal);
    return s;
}

} // namespace

// show() alone would leave a dialog that is already open behind other windows, hence the raise and
// the activation.
void Window1::SelectImageFolder() {
    folder_window* w = folder_window::instance();
    w->show();
    w->raise();
    w->activateWindow();
}

void Window1::hideFolderWindow() {
    // Asking exists() first keeps instance() from building a dialog just to hide it.
    if (folder_window::exists()) folder_window::instance()->hide();
}

folder_window* folder_window::instance() {
    if (!g_folder) g_folder = new folder_window;
    return g_folder;
}

bool folder_window::exists() {
    return g_folder != nullptr;
}

// With the main window as parent, Qt deletes the dialog along with it, and the destructor then
// clears g_folder.
folder_window::folder_window() : QDialog(Window1::exists() ? &Window1::instance() : nullptr) {
    letDocumentsThrough(this);
    setWindowTitle(QStringLiteral("File Loading"));
    // The controls sit at absolute positions with no layout, so the size must not change.
    setFixedSize(428, 303);

    GroupBox1 = new QGroupBox(QStringLiteral("Load Options"), this);
    GroupBox1->setGeometry(20, 13, 386, 191);
    // Children of the group take window coordinates less the group's corner.
    const auto in = [](int x, int y) { return QPoint(x - 20, y - 13); };
    standard_file = new RadioButton(QStringLiteral("Standard Folder Link"), GroupBox1);
    // For example, window position (33, 34) becomes (13, 21) inside the group.
    standard_file->setGeometry(QRect(in(33, 34), QSize(174, 20)));
    standard_file->setFont(programFont("System", 13));
    StaticText2 = text(GroupBox1,
                       QStringLiteral("Best used when viewing a folder of images from your hard "
                                      "drive. You may use Select Folder from the file menu again "
                                      "to open more then one folder."),
                       in(64, 55).x(), in(64, 55).y(), 326, 39, 11, true);
    StaticText3 = text(GroupBox1,
                       QStringLiteral("Note: Select the Folder that contains the images you want "
                                      "and press the Open button."),
                       in(64, 99).x(), in(64, 99).y(), 320, 32, 10, true, QColor(237, 24, 30));
    auto* line = new QFrame(GroupBox1);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(QRect(in(37, 132), QSize(353, 4)));
    Separator1 = line;
    openproject = new RadioButton(QStringLiteral("Open Project File"), GroupBox1);
    openproject->setGeometry(QRect(in(34, 145), QSize(174, 20)));
    openproject->setFont(programFont("System", 13));
    StaticText6 =
        text(GroupBox1, QStringLiteral("Used to open a saved Veluma project file"), in(65, 165).x(),
             in(65, 165).y(), 297, 23, 10, false, QColor(0, 0, 0), QStringLiteral("Geneva"));
    // A child of the window itself, so its position is given without in().
    StaticText5 =
        text(this,
             QStringLiteral("To Drag And Drop images from your file manager or photo library "
                            "just select Cancel and drag images onto veluma "),
             22, 219, 384, 30, 12, true, QColor(237, 22, 30));
    StaticText5->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ReplaceImages = new CheckBox(QStringLiteral("Replace existing set of images"), this);
    ReplaceImages->setGeometry(21, 267, 229, 20);
    ReplaceImages->setFont(programFont("System", 12));
    PushButton2 = new QPushButton(QStringLiteral("Cancel"), this);
    PushButton2->setGeometry(252, 267, 70, 20);
    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setGeometry(336, 267, 70, 20);
    PushButton1->setDefault(true);
    // The list copies the pointers as they are now, so it has to come after every control is made.
    for (const auto& [w, name] :
         std::initializer_list<std::pair<QWidget*, const char*>>{{GroupBox1, "GroupBox1"},
                                                                 {standard_file, "standard_file"},
                                                                 {StaticText2, "StaticText2"},
                                                                 {StaticText3, "StaticText3"},
                                                                 {Separator1, "Separator1"},
                                                                 {openproject, "openproject"},
                                                                 {StaticText6, "StaticText6"},
                                                                 {StaticText5, "StaticText5"},
                                                                 {ReplaceImages, "ReplaceImages"},
                                                                 {PushButton2, "PushButton2"},
                                                                 {PushButton1, "PushButton1"}})
        nameControl(w, QString::fromLatin1(name));

    connect(ReplaceImages, &CheckBox::Action, this, [this] { ReplaceImages_Action(); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    // Selected only here, at construction: a later choice of the project button survives Cancel
    // and OK, and is lost when the close box discards the dialog.
    standard_file_Open();
}

folder_window::~folder_window() {
    // After the close box, a new dialog may already be in g_folder when this one is deleted; the
    // test keeps that one registered.
    if (g_folder == this) g_folder = nullptr;
}

void folder_window::standard_file_Open() {
    standard_file->setValue(true);
}

// Unticks the replace box at each showing or activation, so replacing has to be chosen anew, and
// offers it only while images are loaded.
void folder_window::Event_Activate() {
    ReplaceImages->setValue(false);
    ReplaceImages->setEnabled(Window1::instance().image_ready);
}

void folder_window::ReplaceImages_Action() {
    Window1::instance().bkgnd_image_needs_refresh = true;
}

void folder_window::PushButton2_Action() {
    hide();
}

void folder_window::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Event_Activate();
}

void folder_window::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // The event comes on losing activation as well as gaining it; only gaining it resets the box.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Event_Activate();
}

void folder_window::closeEvent(QCloseEvent* e) {
    // The close box ends the dialog like Cancel, and the next showing makes a new one.
    e->accept();
    hide();
    // Deletion waits for the event loop, since Qt is still delivering this event to the dialog.
    deleteLater();
    // Cleared now, not at the deferred deletion, so that instance() cannot hand out the dying
    // dialog in between.
    if (g_folder == this) g_folder = nullptr;
}

void folder_window::emptyImageSet() {
    Window1& w = Window1::instance();
    w.image_ready = false;
    w.I_count = 0;
    w.view_sb_main->setEnabled(false);
    // Nothing of the replaced images stays with their numbers: grades,
    // rotations, exclusions, captions, files and previews all go.
    for (int n = 1; n <= kMaxImages; ++n) {
        // Image numbers run from 1 to kMaxImages inclusive. Every slot is cleared, whatever the
        // count was.
        w.g_file[n].clear();
        w.g_file2[n].clear();
        w.Thumb_buff[n].reset();
        startImageValues(w, w.thumb_caption, n);
    }
    display_order::reset_identity(w.thumb_order, kMaxImages);
    // Selections and positions go back to zero with the set, as they would otherwise refer to
    // images that are gone.
    w.selected_thumb = 0;
    w.Thumb_scroll_select = 0;
    w.contact_sheet_sb->setEnabled(false);
    w.layout_pointer = 0;
    w.selected = 0;
    w.page_layout_sb->setEnabled(false);
    w.event_cell = 0;
    w.event_layout_sb->setEnabled(false);
}

void folder_window::PushButton1_Action() {
    Window1& w = Window1::instance();
    hide();
    w.Refresh();
    if (openproject->Value()) {
        // The replace box plays no part in opening a project; loaded images send the request
        // through confirmProjectLoad instead of straight to the open command.
        if (w.image_ready)
            w.confirmProjectLoad();
        else
            w.load_save(QStringLiteral("OpenMenu"));
        return;
    }
    // The set is replaced only once a folder is chosen: cancelling the
    // chooser leaves the images, grades, captions and frames as they were.
    const bool replace = ReplaceImages->Value();
    const QString folder = dialogs().chooseFolder(
        QStringLiteral("Choose A Folder"),
        QStringLiteral("Choose A Folder That Contains The Images You Would Like To Load."),
        QString(), &w);
    w.Refresh();
    if (folder.isEmpty()) return;
    // Must come before Load_folder, or it would wipe the images just loaded. Without it, the
    // folder is added to the present set.
    if (replace) emptyImageSet();
    w.Load_folder(folder);
    w.thumb_sort();
    // Without a ready image there is nothing to draw, and the menu items are left as they are.
    if (!w.image_ready) return;
    // Only the page in view is drawn here; pages other than these two get no drawing from this
    // switch.
    switch (w.TabPanel1->Value()) {
    case Window1::ViewPage:
        w.draw_slide(1, w.view_cv_main);
        break;
    case Window1::ContactSheetPage:
        w.panel_contact_sheet(veluma::kScreen);
        break;
    default:
        break;
    }
    w.super_thumb_scroll(w.thumb_select_cv, w.thumb_select_sb->value());
    w.Event_EnableMenuItems();
}
