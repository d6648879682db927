/*
 * Asks for confirmation before the image set is emptied. The dialog is built on first use and
 * reached through one file-level pointer, which the destructor clears again. The constructor lays
 * out the controls and wires them to the action methods; drawing the icon and clearing the set are
 * both passed on to the main window.
 */
#include "images/clear_image_set.h"

#include <QPushButton>

#include "app/embedded_pictures.h"
#include "mainwindow/window1.h"

using namespace veluma;

namespace {
clear_image_set* g_clear = nullptr;
} // namespace

clear_image_set* clear_image_set::instance() {
    if (!g_clear) g_clear = new clear_image_set;
    return g_clear;
}

bool clear_image_set::exists() {
    return g_clear != nullptr;
}

void clear_image_set::destroyInstance() {
    // The destructor resets g_clear, so a second call deletes null, which does nothing, and a
    // later instance() builds a new window.
    delete g_clear;
}

clear_image_set::clear_image_set() : QDialog(Window1::exists() ? &Window1::instance() : nullptr) {
    setWindowTitle(QStringLiteral("Clear Image Set"));
    setFixedSize(475, 105);
    Canvas1 = new Canvas(this);
    Canvas1->setGeometry(20, 14, 64, 64);
    Canvas1->setFocusPolicy(Qt::NoFocus);
    Canvas1->Paint = [this](Graphics& g) { Canvas1_Paint(g); };
    StaticText1 = new StaticText(
        QStringLiteral("Are you sure you want to clear the current set of images from Veluma?"),
        this);
    StaticText1->setWordWrap(true);
    StaticText1->setFont(programFont(QStringLiteral("System"), 13, true));
    StaticText1->setGeometry(103, 14, 362, 42);
    // Cancel is the default button: Return presses it, as Escape does; only
    // a click on "Clear Images" clears the set.
    PushButton2 = new QPushButton(QStringLiteral("Cancel"), this);
    PushButton2->setFont(programFont(QStringLiteral("System"), 12));
    PushButton2->setGeometry(262, 68, 69, 20);
    PushButton2->setDefault(true);
    PushButton1 = new QPushButton(QStringLiteral("Clear Images"), this);
    PushButton1->setFont(programFont(QStringLiteral("System"), 12));
    PushButton1->setGeometry(343, 68, 112, 20);
    // Push buttons in a QDialog are auto-default unless told otherwise; with the focus, this one
    // would then take Return away from Cancel.
    PushButton1->setAutoDefault(false);
    nameControl(Canvas1, QStringLiteral("Canvas1"));
    nameControl(StaticText1, QStringLiteral("StaticText1"));
    nameControl(PushButton2, QStringLiteral("PushButton2"));
    nameControl(PushButton1, QStringLiteral("PushButton1"));
    setTabOrder(PushButton1, PushButton2);
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    // Escape closes a dialog through reject(): the same as Cancel.
    connect(this, &QDialog::rejected, this, [this] { hide(); });
}

clear_image_set::~clear_image_set() {
    // Qt also deletes the dialog together with its parent window, without destroyInstance();
    // resetting the pointer here covers both ways.
    if (g_clear == this) g_clear = nullptr;
}

void clear_image_set::Canvas1_Paint(Graphics&) {
    const Picture* caution = pictures::caution();
    // When there is no caution picture, an empty Picture is passed instead of dereferencing null.
    Window1::instance().button_paint(Canvas1, caution ? *caution : Picture(), 0);
}

void clear_image_set::PushButton1_Action() {
    // Unlike Cancel, this does not call hide() itself; that is left to clear_state().
    Window1::instance().clear_state();
}

void clear_image_set::PushButton2_Action() {
    hide();
}
