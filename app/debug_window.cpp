/*
 * Runs the window that displays logged texts, together with the Window1 methods that open it and
 * feed it. A press on Canvas12 creates or raises the window, docks it beside the main window and
 * sets debug_enable; from then on memo() adds each text to the list and, while the check box is
 * ticked, to the file. The file and its stream belong to Window1, but debug_file_made, which says
 * whether they are ready, belongs to this window, so the two must be changed together. Closing the
 * window turns logging off and deletes it.
 */
#include "app/debug_window.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTextStream>

#include "app/debug_log_list.h"
#include "app/embedded_pictures.h"
#include "app/my_app.h"
#include "mainwindow/window1.h"
#include "platform/app_folders.h"

using namespace veluma;

namespace {
debug_window* g_debug = nullptr;
}

QString debugFilePath() {
    return childPath(applicationFolder(), QStringLiteral("Debug File"));
}

debug_window* debug_window::instance() {
    if (!g_debug) {
        g_debug = new debug_window;
        g_debug->show(); // a new Debug window is visible at once
    }
    return g_debug;
}

bool debug_window::exists() {
    return g_debug != nullptr;
}

debug_window::debug_window() : QWidget(nullptr, Qt::Tool) {
    letDocumentsThrough(this);
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
}

debug_window::~debug_window() {
    if (g_debug == this) g_debug = nullptr;
}

void debug_window::Layout() {
    setWindowTitle(QStringLiteral("Debug"));
    setFixedSize(537, 559);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        // Half the window's size, 268 by 279 in whole pixels, is taken off the centre of the
        // usable screen area to get the top left corner.
        move(r.center() - QPoint(537 / 2, 559 / 2));
    }
}

void debug_window::CreateControls() {
    const QFont small = programFont(QStringLiteral("System"), 10);
    debug_list = new debug_log_list(this);
    debug_list->setObjectName(QStringLiteral("debug_list"));
    debug_list->setGeometry(9, 7, 264, 486);
    debug_list->setFont(programFont(QStringLiteral("Geneva"), 9));
    debug_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    debug_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    PushButton1 = new QPushButton(QStringLiteral("Clear"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(10, 503, 69, 20);
    PushButton1->setFont(small);
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });

    debug_file = new CheckBox(QStringLiteral("Create Debug File"), this);
    debug_file->setObjectName(QStringLiteral("debug_file"));
    debug_file->setGeometry(12, 534, 113, 20);
    debug_file->setFont(small);
    connect(debug_file, &CheckBox::Action, this, [this] { debug_file_Action(); });

    reset_debug = new QPushButton(QStringLiteral("Reset debug File"), this);
    reset_debug->setObjectName(QStringLiteral("reset_debug"));
    reset_debug->setGeometry(126, 534, 108, 20);
    reset_debug->setFont(small);
    // Stays disabled until the check box is first ticked; see debug_file_Action().
    reset_debug->setEnabled(false);
    connect(reset_debug, &QPushButton::clicked, this, [this] { reset_debug_Action(); });

    Canvas1 = new Canvas(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(285, 7, 239, 484);
    Canvas1_Open();

    PushButton2 = new QPushButton(QStringLiteral("Clear"), this);
    PushButton2->setObjectName(QStringLiteral("PushButton2"));
    PushButton2->setGeometry(285, 505, 69, 20);
    PushButton2->setFont(small);
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
}

void debug_window::Show() {
    show();
    raise();
}

// Positions are those of the content area, as the main window reports its own.
void debug_window::setLeft(int left) {
    // move() would count from the window's frame; setGeometry() places the content area, here with
    // the top and the size unchanged.
    setGeometry(left, geometry().y(), width(), height());
}
void debug_window::setTop(int top) {
    setGeometry(geometry().x(), top, width(), height());
}

void debug_window::PushButton1_Action() {
    debug_list->clear();
}

// Unticking the box does not disable the reset button, so a file made earlier can still be reset.
void debug_window::debug_file_Action() {
    if (debug_file->Value()) reset_debug->setEnabled(true);
}

// Lets go of the file without touching what is on disk. Clearing debug_file_made makes memo()
// create the file afresh, emptying the old one, at the next text logged with the box ticked.
void debug_window::reset_debug_Action() {
    if (!debug_file_made) return;
    Window1& w = Window1::instance();
    // The stream writes through a plain pointer to the file, so it has to go first.
    w.debug_filestream.reset();
    w.debug_file.reset();
    debug_file_made = false;
}

void debug_window::Canvas1_Open() {
    Picture white(Canvas1->width(), Canvas1->height());
    if (Window1::exists() && Window1::instance().debug_enable) Canvas1->setBackdrop(&white);
}

void debug_window::PushButton2_Action() {
    Canvas1_Open();
}

void debug_window::closeEvent(QCloseEvent* e) {
    // With the flag still set, the next memo() would call instance() and bring the window back.
    if (Window1::exists()) Window1::instance().debug_enable = false;
    QWidget::closeEvent(e);
}

void Window1::memo(const QString& text) {
    // Must come before instance(), which would otherwise create and show the window for any logged
    // text.
    if (!debug_enable) return;
    debug_window* dw = debug_window::instance();
    dw->debug_list->addLine(text);
    if (!dw->debug_file->Value()) return;
    if (!dw->debug_file_made) {
        // A stream can be left over from a Debug window closed since, because it lives in Window1
        // while the flag starts false in each new window. It is dropped while its old file still
        // exists.
        debug_filestream.reset();
        auto file = std::make_unique<QFile>(debugFilePath());
        // A file that cannot be created leaves the text in the list only; the
        // next text tries again.
        if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return;
        // Kept only once it has opened. The stream is built on the stored file, which must outlive
        // it.
        debug_file = std::move(file);
        debug_filestream = std::make_unique<QTextStream>(debug_file.get());
        dw->debug_file_made = true;
        const QDateTime now = QDateTime::currentDateTime();
        // The C locale keeps day and month names in English whatever the user's language.
        const QLocale c = QLocale::c();
        *debug_filestream << c.toString(now.date(), QStringLiteral("ddd, MMM d, yyyy")) << '\n'
                          << c.toString(now.time(), QStringLiteral("h:mm:ss AP")) << '\n';
        debug_filestream->flush();
    }
    if (debug_filestream) {
        // Each line is flushed at once, so a crash loses no logged line.
        *debug_filestream << text << '\n';
        debug_filestream->flush();
    }
}

// The logo is solid black shaped by its mask: the artwork is drawn into the mask, so its tones
// decide where the black appears.
void Window1::Canvas12_Paint(Graphics& g) {
    Picture logo(Canvas12->width(), Canvas12->height());
    logo.graphics().ForeColor = QColor(0, 0, 0);
    logo.graphics().FillRect(0, 0, logo.Width(), logo.Height());
    Picture& mask = logo.Mask();
    // Where the logo artwork is missing, the page shows through.
    mask.graphics().ForeColor = QColor(255, 255, 255);
    mask.graphics().FillRect(0, 0, mask.Width(), mask.Height());
    if (Picture* art = pictures::bwlg()) mask.graphics().DrawPicture(*art, 0, 0);
    g.DrawPicture(logo, 0, 0);
}

// A window already open is raised and docked again rather than replaced. Setting debug_enable is
// what lets memo() accept texts.
bool Window1::Canvas12_MouseDown(int, int) {
    debug_window* dw = debug_window::instance();
    dw->Show();
    dockDebugWindow(dw);
    debug_enable = true;
    VersionText->setText(QString());
    return false;
}

void Window1::dockDebugWindow(debug_window* dw) {
    // With the main window at left 100, top 50 and 800 wide, the Debug window goes to left 910,
    // top 44.
    dw->setLeft(Left() + width() + 10);
    dw->setTop(Top() - 6);
}
