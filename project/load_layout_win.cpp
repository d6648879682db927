// The form of the confirmation "Load Image Set" and the steps of its answers.

#include "project/load_layout_win.h"

#include <QPushButton>

#include "app/embedded_pictures.h"
#include "mainwindow/window1.h"
#include "platform/canvas.h"

using namespace veluma;

namespace {
load_layout_win* theWindow = nullptr;
}

load_layout_win* load_layout_win::instance() {
    // Made without a parent, so no parent widget deletes it; pointers kept from before
    // destroyInstance() dangle after it.
    if (!theWindow) theWindow = new load_layout_win(nullptr);
    return theWindow;
}

bool load_layout_win::exists() {
    return theWindow != nullptr;
}

void load_layout_win::destroyInstance() {
    delete theWindow;
    theWindow = nullptr;
}

load_layout_win::load_layout_win(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Load Image Set"));
    setModal(true);
    setFixedSize(475, 105);
    // Clears the pointer however the window gets deleted, so instance() makes a new one rather
    // than return a dead address.
    connect(this, &QObject::destroyed, [] { theWindow = nullptr; });

    StaticText1 =
        new StaticText(QStringLiteral("Loading an Veluma layout will clear the current set of "
                                      "images. Do you wish to continue?"),
                       this);
    StaticText1->setWordWrap(true);
    StaticText1->setFont(programFont(QStringLiteral("System"), 13, true));
    StaticText1->setGeometry(103, 14, 362, 42);
    StaticText1_Open();

    // "Cancel" is both the default and the cancel button: only a click on
    // "Continue" starts the load.
    PushButton2 = new QPushButton(QStringLiteral("Cancel"), this);
    PushButton2->setFont(programFont(QStringLiteral("System"), 12));
    PushButton2->setGeometry(289, 68, 69, 20);
    PushButton2->setDefault(true);
    PushButton1 = new QPushButton(QStringLiteral("Continue"), this);
    PushButton1->setFont(programFont(QStringLiteral("System"), 12));
    PushButton1->setGeometry(370, 68, 85, 20);
    // Push buttons in a dialog are auto-default unless told otherwise; this one would become the
    // default on taking focus, and Enter could then start the load.
    PushButton1->setAutoDefault(false);

    Canvas2 = new Canvas(this);
    Canvas2->setGeometry(20, 14, 64, 64);
    Canvas2->setFocusPolicy(Qt::NoFocus);
    Canvas2->Paint = [this](Graphics&) { Canvas2_Paint(); };

    nameControl(StaticText1, QStringLiteral("StaticText1"));
    nameControl(PushButton2, QStringLiteral("PushButton2"));
    nameControl(PushButton1, QStringLiteral("PushButton1"));
    nameControl(Canvas2, QStringLiteral("Canvas2"));

    // done() hides the window and sets its result. Escape also ends as Rejected, through QDialog's
    // own reject().
    connect(PushButton1, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

// Clears the loaded state before anything is read. file_load picks the source and is reset before
// load_save(), so it counts for one answer: the next "Continue" goes by "OpenMenu" unless the flag
// is set again.
void load_layout_win::PushButton1_Action() {
    Window1& w = Window1::instance();
    w.clear_state();
    hide();
    if (file_load) {
        file_load = false;
        w.load_save(QStringLiteral("OpenFile"));
    } else {
        w.load_save(QStringLiteral("OpenMenu"));
    }
}

// Dropping the flag keeps a declined file from being opened by a later "Continue".
void load_layout_win::PushButton2_Action() {
    file_load = false;
    hide();
}

// A null caution picture is replaced by an empty Picture, so the pointer is not dereferenced.
void load_layout_win::Canvas2_Paint() {
    const Picture* caution = pictures::caution();
    Window1::instance().button_paint(Canvas2, caution ? *caution : Picture(), 0);
}
