/*
 * Hands out one progress window through a guarded pointer shared by the functions here. instance()
 * builds and shows it when the pointer is empty, and closing or deleting the window empties the
 * pointer again. The bar starts at 0 and nothing here advances it; callers reach it through the
 * public rebuild_pbar.
 */
#include "masks/mask_rebuild.h"

#include <QCloseEvent>
#include <QPointer>
#include <QProgressBar>

#include "app/embedded_pictures.h"
#include "app/my_app.h"
#include "mainwindow/window1.h"

using namespace veluma;

namespace {
// QPointer turns null by itself when the widget is destroyed, so destroyInstance() needs no reset
// and deletion by the parent leaves nothing dangling.
QPointer<mask_rebuild> g_window;
}

mask_rebuild& mask_rebuild::instance() {
    if (!g_window) {
        g_window = new mask_rebuild();
        g_window->show();
    }
    return *g_window;
}

bool mask_rebuild::exists() {
    return !g_window.isNull();
}

void mask_rebuild::destroyInstance() {
    delete g_window.data();
}

// The main window, if it exists, becomes the parent and deletes this window along with itself;
// Qt::Window still keeps it a separate top-level window.
mask_rebuild::mask_rebuild()
    : QWidget(Window1::exists() ? &Window1::instance() : nullptr, Qt::Window) {
    letDocumentsThrough(this);
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
}

void mask_rebuild::Layout() {
    setObjectName(QStringLiteral("mask_rebuild"));
    setWindowTitle(QStringLiteral("Change Detected"));
    resize(485, 123);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
}

void mask_rebuild::CreateControls() {
    _CreateControls0();
}

void mask_rebuild::_CreateControls0() {
    rebuild_pbar = new QProgressBar(this);
    nameControl(rebuild_pbar, QStringLiteral("rebuild_pbar"));
    rebuild_pbar->setGeometry(24, 90, 436, 12);
    rebuild_pbar->setRange(0, 100);
    rebuild_pbar->setValue(0);
    rebuild_pbar->setTextVisible(false);

    textdata =
        new StaticText(QStringLiteral("A Change Was Detected In Your Image Mask Folder."), this);
    nameControl(textdata, QStringLiteral("textdata"));
    // Room for two lines: in the program's fonts the bold first line is wider
    // than the window and wraps.
    textdata->setGeometry(104, 14, 370, 36);
    textdata->setFont(programFont(QStringLiteral("System"), 13, true));
    textdata->setWordWrap(true);
    textdata->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    textdata_Open();

    StaticText1 =
        new StaticText(QStringLiteral("Please Wait While I Rebuild The Data Base..."), this);
    nameControl(StaticText1, QStringLiteral("StaticText1"));
    StaticText1->setGeometry(104, 54, 327, 22);
    StaticText1->setFont(programFont(QStringLiteral("System"), 11));
    StaticText1->setWordWrap(true);
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Canvas1 = new Canvas(this);
    nameControl(Canvas1, QStringLiteral("Canvas1"));
    Canvas1->setGeometry(24, 14, 64, 64);
    Canvas1->setFocusPolicy(Qt::NoFocus);
    Canvas1->Paint = [this](Graphics& g) { Canvas1_Paint(g); };
}

// WA_DeleteOnClose destroys the widget only later, from the event loop, so the pointer is emptied
// at once; otherwise instance() could return a window about to go. The comparison spares a newer
// window's pointer.
void mask_rebuild::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    // A closed window is ended; the rebuild's next step makes a new one.
    if (g_window == this) g_window = nullptr;
}

void mask_rebuild::textdata_Open() {}

void mask_rebuild::Canvas1_Paint(Graphics&) {
    // The picture may be null, in which case an empty Picture is painted instead of dereferencing
    // it.
    const Picture* caution = pictures::caution();
    Window1::instance().button_paint(Canvas1, caution ? *caution : Picture(), 0);
}
