/*
 * Builds a fixed-size modal dialog in code and keeps it in one file-level pointer for reuse. The
 * texts set on its labels therefore stay from one showing to the next until they are overwritten.
 * The button, Escape and the close box all end in the same action, so the modal run has one
 * outcome.
 */
#include "pagelayout/size_warning.h"

#include <QPushButton>

#include "app/embedded_pictures.h"
#include "mainwindow/window1.h"
#include "platform/dialogs.h"

using namespace veluma;

namespace {
size_warning* theNotice = nullptr;
}

size_warning& size_warning::instance() {
    if (!theNotice) theNotice = new size_warning();
    return *theNotice;
}

bool size_warning::exists() {
    return theNotice != nullptr;
}

// Clearing the pointer lets the next instance() build a new notice; references taken earlier are
// invalid after this. With no notice, the delete does nothing.
void size_warning::destroyInstance() {
    delete theNotice;
    theNotice = nullptr;
}

// With a main window as parent, Qt deletes the notice along with it, so destroyInstance() has to
// come first or theNotice is left dangling.
size_warning::size_warning() : QDialog(Window1::exists() ? &Window1::instance() : nullptr) {
    setObjectName(QStringLiteral("size_warning"));
    setWindowTitle(QStringLiteral("Untitled"));
    setModal(true);
    resize(540, 111);

    Canvas1 = new Canvas(this);
    nameControl(Canvas1, QStringLiteral("canvas1"));
    Canvas1->setGeometry(29, 19, 64, 64);
    Canvas1->Paint = [this](Graphics& g) { Canvas1_Paint(g); };

    // The form's texts; callers always set their own before showing the notice.
    StaticText2 = new StaticText(
        QStringLiteral("Image size is limited between 0.25\"/0.635cm and 25\"/64.5cm!"), this);
    nameControl(StaticText2, QStringLiteral("StaticText2"));
    StaticText2->setWordWrap(true);
    StaticText2->setFont(programFont(QStringLiteral("System"), 13, true));
    StaticText2->setGeometry(109, 19, 432, 32);

    StaticText1 = new StaticText(
        QStringLiteral(
            "The image size has been reset to 3\"/7.62cm to ensure safe operation. Please adjust "
            "as needed."),
        this);
    nameControl(StaticText1, QStringLiteral("StaticText1"));
    StaticText1->setWordWrap(true);
    StaticText1->setFont(programFont(QStringLiteral("System"), 11));
    StaticText1->setGeometry(109, 49, 388, 30);

    PushButton1 = new QPushButton(QStringLiteral("Continue"), this);
    nameControl(PushButton1, QStringLiteral("PushButton1"));
    PushButton1->setGeometry(440, 76, 85, 20);
    PushButton1->setDefault(true);
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
}

void size_warning::showModal() {
    dialogs().runModal(*this);
}

// A missing caution picture is replaced by an empty one, so button_paint gets a valid reference.
void size_warning::Canvas1_Paint(Graphics&) {
    const Picture* caution = pictures::caution();
    Window1::instance().button_paint(Canvas1, caution ? *caution : Picture(), 0);
}

void size_warning::PushButton1_Action() {
    done(QDialog::Accepted);
}

// QDialog's own reject() would finish with Rejected; this finishes with Accepted.
void size_warning::reject() {
    PushButton1_Action();
}
