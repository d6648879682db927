/*
 * Builds the export window from fixed coordinates and keeps a single instance in g_scale.
 * Window1::showExportWindow goes through instance(), which constructs the window on first use, and
 * then Show(). Cancel and Escape only hide it, so the ticks and the size survive; an accepted
 * close drops the pointer and deletes the object, and the next opening constructs a new one.
 */
#include "export/scale_image.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QPushButton>

#include "export/scale_fit.h"
#include "mainwindow/window1.h"
#include "platform/picture.h"

using namespace veluma;

namespace {

Scale_Image* g_scale = nullptr;

QFont systemFont12() {
    return programFont(QStringLiteral("System"), 12);
}

// Controls inside a group box are designed in window coordinates.
void placeIn(QWidget* control, QWidget* parent, int left, int top, int width, int height) {
    // Child geometry is relative to the parent, so the group box must be positioned first. GA at
    // 36, 33 in a box at 16, 12 lands at 20, 21.
    const QPoint origin = parent->geometry().topLeft();
    control->setGeometry(left - origin.x(), top - origin.y(), width, height);
}

} // namespace

// The reference holds only until the window is closed, so fetch it anew for each use.
Scale_Image& Scale_Image::instance() {
    if (!g_scale) g_scale = new Scale_Image;
    return *g_scale;
}

bool Scale_Image::exists() {
    return g_scale != nullptr;
}

// With the main window as parent, Qt deletes this dialog along with it.
Scale_Image::Scale_Image() : QDialog(Window1::exists() ? &Window1::instance() : nullptr) {
    Layout();
    CreateControls();
    // Has to follow CreateControls, which fills Size_button. The index is ignored, so the form
    // starts on "Original Size".
    for (int i = 0; i < 6; ++i)
        Size_button_Open(i);
}

Scale_Image::~Scale_Image() {
    // After a close, g_scale may already point to a newer window, which must stay registered.
    if (g_scale == this) g_scale = nullptr;
}

void Scale_Image::Layout() {
    setWindowTitle(QStringLiteral("Export & Scale Images"));
    resize(253, 217);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
}

void Scale_Image::CreateControls() {
    _CreateControls0();
}

void Scale_Image::_CreateControls0() {
    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setGeometry(171, 184, 69, 20);
    PushButton1->setDefault(true);
    PushButton2 = new QPushButton(QStringLiteral("Cancel"), this);
    PushButton2->setGeometry(92, 184, 69, 20);
    // Keeps OK the default button even while Cancel has the focus.
    PushButton2->setAutoDefault(false);

    GroupBox1 = new QGroupBox(QStringLiteral("Image Grades To Export"), this);
    GroupBox1->setGeometry(16, 12, 224, 68);
    GA = new CheckBox(QStringLiteral("Grade \"A\""), GroupBox1);
    placeIn(GA, GroupBox1, 36, 33, 98, 20);
    GN = new CheckBox(QStringLiteral("No Grade"), GroupBox1);
    placeIn(GN, GroupBox1, 140, 55, 89, 20);
    GC = new CheckBox(QStringLiteral("Grade \"C\""), GroupBox1);
    placeIn(GC, GroupBox1, 36, 55, 98, 20);
    GB = new CheckBox(QStringLiteral("Grade \"B\""), GroupBox1);
    placeIn(GB, GroupBox1, 140, 33, 89, 20);

    GroupBox2 = new QGroupBox(QStringLiteral("Image Sizes"), this);
    GroupBox2->setGeometry(16, 86, 224, 86);
    struct Member {
        int index;
        const char* caption;
        int left, top, width;
    };
    // In the order the form makes them, which is also the tab order.
    const Member members[] = {{1, "320 x 240", 30, 146, 95},    {0, "160 x 120", 30, 126, 95},
                              {2, "640 x 480", 138, 106, 89},   {3, "1280 x 960", 138, 126, 96},
                              {4, "1600 x 1200", 138, 146, 98}, {5, "Original Size", 30, 106, 108}};
    for (const Member& m : members) {
        auto* b = new RadioButton(QString::fromLatin1(m.caption), GroupBox2);
        placeIn(b, GroupBox2, m.left, m.top, m.width, 20);
        nameControl(b, QStringLiteral("Size_button"), m.index);
        // Stored by index, not by loop position: the first button made is number 1.
        Size_button[m.index] = b;
    }

    // The search is recursive, so it also reaches the buttons inside the group boxes, but only
    // those already made.
    for (QWidget* c : findChildren<QWidget*>())
        c->setFont(systemFont12());
    nameControl(PushButton1, QStringLiteral("PushButton1"));
    nameControl(PushButton2, QStringLiteral("PushButton2"));
    nameControl(GroupBox1, QStringLiteral("GroupBox1"));
    nameControl(GA, QStringLiteral("GA"));
    nameControl(GN, QStringLiteral("GN"));
    nameControl(GC, QStringLiteral("GC"));
    nameControl(GB, QStringLiteral("GB"));
    nameControl(GroupBox2, QStringLiteral("GroupBox2"));

    setTabOrder(GA, GN);
    setTabOrder(GN, GC);
    setTabOrder(GC, GB);
    setTabOrder(GB, PushButton1);
    setTabOrder(PushButton1, PushButton2);

    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    // Escape rejects the dialog: the same as Cancel.
    connect(this, &QDialog::rejected, this, [this] { PushButton2_Action(); });
}

void Scale_Image::Show() {
    show();
    raise();
    activateWindow();
}

void Scale_Image::PushButton2_Action() {
    instance().hide();
}

void Scale_Image::Size_button_Open(int) {
    Size_button[exporting::kOriginalSize]->setValue(true);
}

bool Scale_Image::gradeTicked(int grade) const {
    switch (grade) {
    case 1:
        return GA->Value();
    case 2:
        return GB->Value();
    case 3:
        return GC->Value();
    case 0:
        return GN->Value();
    default:
        return false;
    }
}

void Scale_Image::closeEvent(QCloseEvent* e) {
    // The close box ends the instance with its values; the next opening
    // starts from the form again.
    QDialog::closeEvent(e);
    // An ignored event means the dialog stayed open, so it must remain the instance.
    if (!e->isAccepted()) return;
    // Cleared only after the base handler, which rejects a visible dialog and so runs
    // PushButton2_Action; with a null pointer there, instance() would build a second window.
    // Deletion waits for the event loop, and an opening before then gets a new window.
    if (g_scale == this) g_scale = nullptr;
    deleteLater();
}

void Window1::showExportWindow() {
    Scale_Image::instance().Show();
}
