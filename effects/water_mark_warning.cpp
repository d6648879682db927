/*
 * Shows the notice about white taken as transparent and opens the tutorial it points to. Both
 * buttons, Escape and the close box end the notice with the same Accepted result, so closing it
 * cannot call off the user's choice. The tick box works at once instead: each change goes to the
 * main window and the preferences when it is clicked, not when the notice closes.
 */
#include "effects/water_mark_warning.h"

#include <QFileInfo>
#include <QPushButton>

#include "app/embedded_pictures.h"
#include "app/my_app.h"
#include "mainwindow/window1.h"
#include "platform/app_folders.h"
#include "platform/dialogs.h"
#include "prefs/pref_container.h"

using namespace veluma;

namespace watermark {

QString tutorial_path() {
    return childPath(childPath(applicationFolder(), QStringLiteral("Watermarks")),
                     QStringLiteral("Watermark Tutorial.html"));
}

void open_tutorial(QWidget* parent) {
    const QString path = tutorial_path();
    // The file is tested before it is handed over, so that a missing tutorial and a desktop that
    // will not open it get different messages.
    if (!QFileInfo(path).isFile() || !isUsableFolder(QFileInfo(path).path()))
        MsgBox(QStringLiteral("The Watermark Tutorial Was Not Found:\n") + path, parent);
    else if (!dialogs().openDocument(path, parent))
        MsgBox(QStringLiteral("The Watermark Tutorial Could Not Be Opened:\n") + path, parent);
}

} // namespace watermark

water_mark_warning::water_mark_warning(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("water_mark_warning"));
    setWindowTitle(QStringLiteral("White As Transparent"));
    setModal(true);
    setFixedSize(475, 134);

    Canvas1 = new Canvas(this);
    nameControl(Canvas1, QStringLiteral("Canvas1"));
    Canvas1->setGeometry(14, 12, 64, 64);
    Canvas1->Paint = [this](Graphics& g) { Canvas1_Paint(g); };

    StaticText2 = new StaticText(QStringLiteral("Using \"White As Transparent\" will often not "
                                                "create the highest quality watermarks."),
                                 this);
    nameControl(StaticText2, QStringLiteral("StaticText2"));
    StaticText2->setWordWrap(true);
    StaticText2->setFont(programFont(QStringLiteral("System"), 13, true));
    StaticText2->setGeometry(92, 10, 369, 36);

    StaticText1 = new StaticText(QStringLiteral("Please see the included tutorial for step by "
                                                "step instructions in creating high quality "
                                                "watermarks."),
                                 this);
    nameControl(StaticText1, QStringLiteral("StaticText1"));
    StaticText1->setWordWrap(true);
    StaticText1->setFont(programFont(QStringLiteral("System"), 11));
    StaticText1->setGeometry(92, 50, 369, 30);

    rotation_bypass = new CheckBox(QStringLiteral("Always Show Dialog"), this);
    nameControl(rotation_bypass, QStringLiteral("rotation_bypass"));
    rotation_bypass->setGeometry(14, 100, 170, 20);
    // A tick means the notice is still wanted, the reverse of the stored bypass flag. It is set
    // before the Action handler is connected, so the starting state cannot be taken for a click.
    rotation_bypass->setChecked(true);

    PushButton2 = new QPushButton(QStringLiteral("Open Tutorial"), this);
    nameControl(PushButton2, QStringLiteral("PushButton2"));
    PushButton2->setGeometry(262, 98, 110, 24);
    // Enter opens the tutorial unless the other button has the focus.
    PushButton2->setDefault(true);
    PushButton1 = new QPushButton(QStringLiteral("Continue"), this);
    nameControl(PushButton1, QStringLiteral("PushButton1"));
    PushButton1->setGeometry(380, 98, 82, 24);

    connect(rotation_bypass, &CheckBox::Action, this, [this] { rotation_bypass_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
}

void water_mark_warning::show_notice(QWidget* parent) {
    // The notice lives on the stack and takes its controls with it on return, so runModal has to
    // block until it is closed. The bypass flag is not looked at here; the caller decides whether
    // to show the notice.
    water_mark_warning notice(parent);
    dialogs().runModal(notice);
}

void water_mark_warning::Canvas1_Paint(Graphics&) {
    // Without the embedded picture an empty one is painted, so the null pointer is not followed.
    const Picture* caution = pictures::caution();
    Window1::instance().button_paint(Canvas1, caution ? *caution : Picture(), 0);
}

void water_mark_warning::PushButton1_Action() {
    done(QDialog::Accepted);
}

void water_mark_warning::PushButton2_Action() {
    // This comes before done, so that a message about the tutorial has a window still open as its
    // parent.
    watermark::open_tutorial(this);
    done(QDialog::Accepted);
}

void water_mark_warning::reject() {
    PushButton1_Action();
}

void water_mark_warning::rotation_bypass_Action() {
    // Unticked switches the notice off for good; ticked again before closing
    // switches it back on, so a slip of the hand can be undone.
    const bool bypass = !rotation_bypass->Value();
    Window1& w = Window1::instance();
    // An unchanged choice causes no write to the preference file.
    if (bypass == w.water_mark_warning_bypass) return;
    w.water_mark_warning_bypass = bypass;
    // The main window's flag is already set by now, so the choice holds for this run even when
    // there are no preferences to store it in.
    if (AppExists() && App().mPrefs) {
        App().mPrefs->PutBoolean(QStringLiteral("water_mark_warning_bypass"), bypass);
        App().mPrefs->Write();
    }
}
