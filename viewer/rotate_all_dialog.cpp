/*
 * Collects the choices for a batch rotation in one modal dialog that is reused between runs. The
 * constructor builds the controls and their starting state, the radio handlers switch the grade
 * boxes on and off, and OK or Cancel records the answer in the main window's dialog_ok. Leaving
 * the dialog only hides it, so the caller can read the controls afterwards and the next use finds
 * them as they were left.
 */
#include "viewer/rotate_all_dialog.h"

#include <QGroupBox>
#include <QPointer>
#include <QPushButton>

#include "mainwindow/window1.h"

using namespace veluma;

namespace {
// The dialog belongs to the main window, so it goes when the window goes.
QPointer<rotate_all_dialog> g_dialog;
} // namespace

rotate_all_dialog& rotate_all_dialog::instance() {
    // The pointer clears itself if the main window takes the dialog down with it, and the next
    // call then builds a new one with the starting choices.
    if (!g_dialog) g_dialog = new rotate_all_dialog;
    return *g_dialog;
}

bool rotate_all_dialog::exists() {
    return !g_dialog.isNull();
}

void rotate_all_dialog::destroyInstance() {
    // Deleting also clears the pointer, and with no dialog this deletes null, which does nothing.
    delete g_dialog.data();
}

rotate_all_dialog::rotate_all_dialog()
    : QDialog(Window1::exists() ? &Window1::instance() : nullptr) {
    setWindowTitle(QStringLiteral("Batch Rotate "));
    // The customised flags ask for a title bar but no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(286, 260);

    auto* direction = new QGroupBox(QStringLiteral("Batch Rotation Direction"), this);
    direction->setGeometry(20, 12, 246, 72);
    // The direction radios have a different parent from the image radios below, so one choice in
    // each group can be set at the same time.
    Rotation_cw = new RadioButton(QStringLiteral("90 CW"), direction);
    Rotation_cw->setGeometry(14, 22, 70, 20);
    Rotation_ccw = new RadioButton(QStringLiteral("90 CCW"), direction);
    Rotation_ccw->setGeometry(88, 22, 76, 20);
    Rotation_180 = new RadioButton(QStringLiteral("180 Deg"), direction);
    Rotation_180->setGeometry(166, 22, 76, 20);
    Rotation_cw->setValue(true);

    auto* images = new QGroupBox(QStringLiteral("Images To Rotate"), this);
    images->setGeometry(20, 94, 246, 118);
    Radio_all = new RadioButton(QStringLiteral("Rotate All Loaded Images"), images);
    Radio_all->setGeometry(14, 22, 220, 20);
    Radio_select = new RadioButton(QStringLiteral("Rotate Select Images"), images);
    Radio_select->setGeometry(14, 44, 220, 20);
    GA = new CheckBox(QStringLiteral("Grade \"A\""), images);
    GA->setGeometry(30, 68, 100, 20);
    GB = new CheckBox(QStringLiteral("Grade \"B\""), images);
    GB->setGeometry(134, 68, 100, 20);
    GC = new CheckBox(QStringLiteral("Grade \"C\""), images);
    GC->setGeometry(30, 90, 100, 20);
    GN = new CheckBox(QStringLiteral("No Grade"), images);
    GN->setGeometry(134, 90, 100, 20);
    Radio_all->setValue(true);
    // Set by hand to match Radio_all, because the radio handlers are not connected until the end
    // of the constructor.
    for (CheckBox* box : {GA, GB, GC, GN})
        box->setEnabled(false);

    PushButton2 = new QPushButton(QStringLiteral("Cancel"), this);
    PushButton2->setGeometry(100, 222, 80, 26);
    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setGeometry(190, 222, 80, 26);
    PushButton1->setDefault(true);

    nameControl(Rotation_cw, QStringLiteral("Rotation_cw"));
    nameControl(Rotation_ccw, QStringLiteral("Rotation_ccw"));
    nameControl(Rotation_180, QStringLiteral("Rotation_180"));
    nameControl(Radio_all, QStringLiteral("Radio_all"));
    nameControl(Radio_select, QStringLiteral("Radio_select"));
    nameControl(GA, QStringLiteral("GA"));
    nameControl(GB, QStringLiteral("GB"));
    nameControl(GC, QStringLiteral("GC"));
    nameControl(GN, QStringLiteral("GN"));
    nameControl(PushButton1, QStringLiteral("PushButton1"));
    nameControl(PushButton2, QStringLiteral("PushButton2"));

    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    connect(Radio_all, &RadioButton::Action, this, [this] { Radio_all_Action(); });
    connect(Radio_select, &RadioButton::Action, this, [this] { Radio_select_Action(); });
}

void rotate_all_dialog::PushButton1_Action() {
    // Set before done(), which ends the modal run and lets the caller read the flag.
    Window1::instance().dialog_ok = true;
    hide();
    done(QDialog::Accepted);
}

void rotate_all_dialog::PushButton2_Action() {
    Window1::instance().dialog_ok = false;
    hide();
    done(QDialog::Rejected);
}

void rotate_all_dialog::reject() {
    // Ends through done(), so it does not come back into reject().
    PushButton2_Action();
}

void rotate_all_dialog::Radio_all_Action() {
    // Ignores an Action that leaves this radio off; the radio that is now on sets the boxes.
    if (!Radio_all->Value()) return;
    // Disabling keeps the ticks, so they return with Radio_select. Until then batchTakes skips
    // them, because its all test comes first.
    for (CheckBox* box : {GA, GB, GC, GN})
        box->setEnabled(false);
}

void rotate_all_dialog::Radio_select_Action() {
    if (!Radio_select->Value()) return;
    for (CheckBox* box : {GA, GB, GC, GN})
        box->setEnabled(true);
}
