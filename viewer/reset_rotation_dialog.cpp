/*
 * Asks for confirmation and reports the answer twice, in the main window's dialog_ok and in the
 * dialog's result code. Both buttons, Escape and the close box end in one of two actions, each
 * setting the flag before done() ends the modal run. The dialog changes no rotation itself; the
 * caller does that after reading the answer.
 */
#include "viewer/reset_rotation_dialog.h"

#include <QPushButton>

#include "app/embedded_pictures.h"
#include "mainwindow/window1.h"

using namespace veluma;

reset_rotation_dialog::reset_rotation_dialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Clear Page Layout"));
    setModal(true);
    setFixedSize(484, 123);

    Canvas1 = new Canvas(this);
    Canvas1->setGeometry(20, 14, 64, 64);
    Canvas1->Paint = [this](Graphics& g) { Canvas1_Paint(g); };

    StaticText2 = new StaticText(
        QStringLiteral("Are you sure you want to reset all images to their default orientations?"),
        this);
    StaticText2->setWordWrap(true);
    StaticText2->setFont(programFont(QStringLiteral("System"), 13, true));
    StaticText2->setGeometry(100, 12, 364, 36);
    StaticText3 = new StaticText(QStringLiteral("This will reset all images to their default "
                                                "orientations in both the View and Contact Sheet "
                                                "tabs!"),
                                 this);
    StaticText3->setWordWrap(true);
    StaticText3->setFont(programFont(QStringLiteral("System"), 11));
    StaticText3->setGeometry(100, 50, 364, 30);

    PushButton3 = new QPushButton(QStringLiteral("Cancel"), this);
    PushButton3->setGeometry(290, 88, 82, 26);
    continue_button = new QPushButton(QStringLiteral("Continue"), this);
    continue_button->setGeometry(382, 88, 90, 26);
    // Enter therefore answers Continue.
    continue_button->setDefault(true);

    nameControl(Canvas1, QStringLiteral("Canvas1"));
    nameControl(PushButton3, QStringLiteral("PushButton3"));
    nameControl(continue_button, QStringLiteral("continue_button"));

    connect(continue_button, &QPushButton::clicked, this, [this] { continue_button_Action(); });
    connect(PushButton3, &QPushButton::clicked, this, [this] { PushButton3_Action(); });
}

void reset_rotation_dialog::continue_button_Action() {
    // Set before done(), because the caller tests dialog_ok as soon as the modal run returns.
    Window1::instance().dialog_ok = true;
    done(QDialog::Accepted);
}

void reset_rotation_dialog::PushButton3_Action() {
    Window1::instance().dialog_ok = false;
    done(QDialog::Rejected);
}

void reset_rotation_dialog::reject() {
    // QDialog sends both Escape and the close box here. The action finishes through done() and not
    // reject(), so it does not call back into this override.
    PushButton3_Action();
}

void reset_rotation_dialog::Canvas1_Paint(Graphics&) {
    const Picture* caution = pictures::caution();
    // A picture that is not available is drawn as an empty one, so the pointer is not dereferenced
    // when null.
    Window1::instance().button_paint(Canvas1, caution ? *caution : Picture(), 0);
}
