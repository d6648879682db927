/*
 * Asks for the comment of a new event file in a sheet that is built once and then reused. The
 * first call of instance() constructs the controls, puts in the starting text and shows the
 * window; later calls return the same object. OK, Cancel, Escape and the close box hide it without
 * destroying it, so the text typed last is there when showDialog() brings it back.
 */
#include "eventlayout/write_event_dialog.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include "mainwindow/window1.h"
#include "platform/controls.h"
#include "platform/picture.h"

namespace {

// Owned by the main window, so it goes with it; the pointer then clears itself.
QPointer<Event_comment> g_dialog;

const QString kSystem = QStringLiteral("System");

} // namespace

// The first call also shows the window, so code that only wants to know whether there is one has
// to ask exists().
Event_comment& Event_comment::instance() {
    if (!g_dialog) {
        g_dialog = new Event_comment();
        g_dialog->Event_Open();
        g_dialog->show();
    }
    return *g_dialog;
}

bool Event_comment::exists() {
    return !g_dialog.isNull();
}

// Does nothing when there is no dialog. Otherwise the pointer clears itself on deletion, and the
// next instance() starts again with the starting text.
void Event_comment::destroyInstance() {
    delete g_dialog.data();
}

void Event_comment::showDialog() {
    Event_comment& d = instance();
    d.show();
    d.raise();
    d.activateWindow();
}

// Without a main window the dialog has no parent to delete it. g_dialog is still null here, so
// nothing called from the constructor may use instance(), which would construct another dialog.
Event_comment::Event_comment() : QDialog(Window1::exists() ? &Window1::instance() : nullptr) {
    Layout();
    CreateControls();
}

void Event_comment::Layout() {
    setWindowTitle(QStringLiteral("Write An Event File"));
    resize(290, 173);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setSizeGripEnabled(true);
    // A sheet of the main window: modal to it, the program goes on meanwhile.
    setWindowModality(Qt::WindowModal);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
}

void Event_comment::CreateControls() {
    StaticText1 = new veluma::StaticText(QStringLiteral("Create An Event File?"), this);
    veluma::nameControl(StaticText1, QStringLiteral("StaticText1"));
    StaticText1->setFont(veluma::programFont(kSystem, 12));
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    StaticText1->setGeometry(13, 103, 191, 21);

    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    veluma::nameControl(PushButton1, QStringLiteral("PushButton1"));
    PushButton1->setFont(veluma::programFont(kSystem, 12));
    PushButton1->setGeometry(208, 133, 69, 20);
    PushButton1->setDefault(true);
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });

    PushButton2 = new QPushButton(QStringLiteral("Cancel"), this);
    veluma::nameControl(PushButton2, QStringLiteral("PushButton2"));
    PushButton2->setFont(veluma::programFont(kSystem, 12));
    PushButton2->setGeometry(127, 132, 69, 20);
    // Keeps Cancel from becoming the default button when it gets the focus, so Enter still means
    // OK.
    PushButton2->setAutoDefault(false);
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });

    GroupBox1 = new QGroupBox(QStringLiteral("Event File Comment"), this);
    veluma::nameControl(GroupBox1, QStringLiteral("GroupBox1"));
    GroupBox1->setFont(veluma::programFont(kSystem, 12));
    GroupBox1->setGeometry(13, 13, 264, 82);

    EditField1 = new QPlainTextEdit(GroupBox1);
    veluma::nameControl(EditField1, QStringLiteral("EditField1"));
    EditField1->setFont(veluma::programFont(kSystem, 10));
    // Relative to the group box, which stands at 13, 13: window position 25, 39 becomes 12, 26.
    EditField1->setGeometry(25 - 13, 39 - 13, 240, 43);
    EditField1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EditField1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to OK instead of putting a tab character into the comment.
    EditField1->setTabChangesFocus(true);
    QPalette pal = EditField1->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    EditField1->setPalette(pal);

    setTabOrder(EditField1, PushButton1);
    setTabOrder(PushButton1, PushButton2);
    EditField1->setFocus();
}

// This is ordinary text, not a hint: if the user leaves it, OK passes it on as the comment.
void Event_comment::Event_Open() {
    EditField1->setPlainText(QStringLiteral("Add Your Comment Here"));
}

void Event_comment::PushButton2_Action() {
    instance().hide();
}

// QDialog::reject() is not called, so the rejected signal is not sent.
void Event_comment::reject() {
    PushButton2_Action();
}

void Window1::showEventFileDialog() {
    Event_comment::showDialog();
}
