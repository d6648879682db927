// The form and answers of the missing image file window.

#include "project/lost_file.h"

#include <QKeyEvent>
#include <QPushButton>

#include "app/embedded_pictures.h"
#include "mainwindow/window1.h"
#include "platform/canvas.h"

using namespace veluma;

lost_file::lost_file(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Missing File Link"));
    setModal(true);
    // The window can be resized, but no layout manages the controls: they keep the fixed positions
    // given below, which are laid out for 475 by 209.
    resize(475, 209);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);

    Canvas1 = new Canvas(this);
    Canvas1->setGeometry(20, 14, 64, 64);
    Canvas1->setFocusPolicy(Qt::NoFocus);
    Canvas1->Paint = [this](Graphics&) { Canvas1_Paint(); };

    StaticText2 = new StaticText(
        QStringLiteral("Veluma cannot locate the file referenced in the Project File. "
                       "Would you like to select the folder that contains the "
                       "missing file?"),
        this);
    StaticText2->setWordWrap(true);
    StaticText2->setFont(programFont(QStringLiteral("System"), 13, true));
    StaticText2->setGeometry(104, 15, 358, 56);

    PushButton1 = new QPushButton(QStringLiteral("Find File"), this);
    PushButton1->setFont(programFont(QStringLiteral("System"), 12));
    PushButton1->setGeometry(370, 170, 85, 20);
    // Enter presses "Find File". "Skip File" has auto-default turned off below, so it does not
    // take over as the default button when it gets the focus.
    PushButton1->setDefault(true);
    PushButton2 = new QPushButton(QStringLiteral("Skip File"), this);
    PushButton2->setFont(programFont(QStringLiteral("System"), 12));
    PushButton2->setGeometry(273, 170, 85, 20);
    PushButton2->setAutoDefault(false);

    // Despite its name this box has nothing to do with rotation: it sets
    // bypass_Missing_file_dialog in the main window.
    rotation_bypass = new CheckBox(QStringLiteral("Use Path For All Missing Files"), this);
    rotation_bypass->setFont(programFont(QStringLiteral("System"), 12));
    rotation_bypass->setGeometry(12, 170, 200, 20);

    // Starts empty, so the path has to be set after construction. It wraps, since a long path
    // rarely fits one line of 369 pixels.
    StaticText4 = new StaticText(QString(), this);
    StaticText4->setWordWrap(true);
    StaticText4->setFont(programFont(QStringLiteral("System"), 12));
    StaticText4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText4->setGeometry(94, 107, 369, 51);
    StaticText5 = new StaticText(QStringLiteral("Old Path:"), this);
    StaticText5->setFont(programFont(QStringLiteral("System"), 12));
    StaticText5->setAlignment(Qt::AlignRight | Qt::AlignTop);
    StaticText5->setGeometry(34, 107, 56, 20);
    StaticText3 =
        new StaticText(QStringLiteral("Note: After locating the missing file you will want to save "
                                      "the project again to reestablish file links."),
                       this);
    StaticText3->setWordWrap(true);
    StaticText3->setFont(programFont(QStringLiteral("System"), 11));
    StaticText3->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    StaticText3->setGeometry(109, 74, 351, 30);

    // The names are string literals, so the plain pointers stay valid, and the loop keeps the
    // temporary list alive until it ends. A new control needs its own entry here to be named.
    for (auto [control, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {Canvas1, "Canvas1"},
             {StaticText2, "StaticText2"},
             {PushButton1, "PushButton1"},
             {PushButton2, "PushButton2"},
             {rotation_bypass, "rotation_bypass"},
             {StaticText4, "StaticText4"},
             {StaticText5, "StaticText5"},
             {StaticText3, "StaticText3"}})
        nameControl(control, QString::fromLatin1(name));

    // These handlers run inside the click, so the answer is already stored when the window closes.
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    connect(rotation_bypass, &CheckBox::Action, this, [this] { rotation_bypass_Action(); });
}

// Paints through the main window's button_paint(), with an empty Picture when there is no caution
// picture.
void lost_file::Canvas1_Paint() {
    const Picture* caution = pictures::caution();
    Window1::instance().button_paint(Canvas1, caution ? *caution : Picture(), 0);
}

// The flag is set before done(), because done() ends the modal loop and emits finished(): code
// that runs on closing must already find the answer.
void lost_file::PushButton1_Action() {
    Window1::instance().dialog_cancel = false;
    done(QDialog::Accepted);
}

void lost_file::PushButton2_Action() {
    Window1::instance().dialog_cancel = true;
    done(QDialog::Rejected);
}

// Copies the box at each change rather than on closing, so the choice holds with either button and
// unticking takes it back. Until the box is used, the flag keeps the value it had.
void lost_file::rotation_bypass_Action() {
    Window1::instance().bypass_Missing_file_dialog = rotation_bypass->Value();
}

// QDialog would turn Escape into reject() and close the window without running either button's
// action, leaving dialog_cancel unset. Accepting the event also stops it from going on to a parent
// widget. Other keys pass to QDialog, which Enter needs to reach the default button.
void lost_file::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
