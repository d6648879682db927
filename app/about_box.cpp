/*
 * Shows a fixed-size dialog that exists at most once: instance() creates it on demand and keeps
 * the pointer in g_about. The constructor lays out the labels and the canvas and routes the
 * canvas's paint and mouse callbacks to methods here. A press on the canvas comes in through its
 * callback and a press elsewhere through mousePressEvent(); both end in Event_MouseDown(). Closing
 * the dialog deletes it, and the destructor clears g_about so that the next instance() builds a
 * new one.
 */
#include "app/about_box.h"

#include <QMouseEvent>

#include "app/embedded_pictures.h"
#include "app/my_app.h"
#include "mainwindow/window1.h"

using namespace veluma;

namespace {
AboutBox* g_about = nullptr;

StaticText* centredText(QWidget* parent, const QString& name, const QString& text, int x, int y,
                        int w, int h, int size, bool bold) {
    auto* t = new StaticText(text, parent);
    t->setObjectName(name);
    t->setGeometry(x, y, w, h);
    t->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    t->setFont(programFont(QStringLiteral("System"), size, bold));
    t->setStyleSheet(QStringLiteral("color: black"));
    // Lets a press on a label through to the dialog, whose mousePressEvent() then hides the box.
    t->setAttribute(Qt::WA_TransparentForMouseEvents);
    return t;
}
} // namespace

AboutBox* AboutBox::instance() {
    if (!g_about) g_about = new AboutBox;
    return g_about;
}

bool AboutBox::exists() {
    return g_about != nullptr;
}

// The main window becomes the parent if it exists, so destroying it also destroys this box and,
// through the destructor, resets g_about.
AboutBox::AboutBox()
    : QDialog(Window1::exists() ? &Window1::instance() : nullptr,
              Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
    letDocumentsThrough(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    setFixedSize(285, 225);
    StaticText1 = centredText(this, QStringLiteral("StaticText1"), QStringLiteral("Veluma"), 1, 95,
                              284, 19, 12, true);
    StaticText2 = centredText(this, QStringLiteral("StaticText2"), QStringLiteral("Version #.#.#"),
                              0, 111, 284, 19, 10, false);
    StaticText4 = centredText(this, QStringLiteral("StaticText4"),
                              QStringLiteral("Layouts and contact sheets for photographers.\n"
                                             "Your pictures are never changed."),
                              1, 183, 286, 27, 10, false);
    StaticText4->setWordWrap(true);
    Canvas1 = new Canvas(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(103, 13, 80, 80);
    Canvas1->Paint = [this](Graphics& g) { Canvas1_Paint(g); };
    Canvas1->MouseDown = [this](int x, int y) { return Event_MouseDown(x, y); };
    // Replaces the placeholder version text, so it must run after StaticText2 has been created.
    StaticText2_Open();
}

AboutBox::~AboutBox() {
    if (g_about == this) g_about = nullptr;
}

void AboutBox::StaticText2_Open() {
    StaticText2->setText(QStringLiteral("Version ") + App().versionNumberText());
}

void AboutBox::Canvas1_Paint(Graphics& g) {
    Picture* icon = pictures::P_icon();
    Picture* mask = pictures::M_icon();
    // Both pictures are needed; if either fails to load, the canvas stays unpainted and a later
    // paint tries again.
    if (!icon || !mask) return;
    Picture composed(Canvas1->width(), Canvas1->height());
    composed.graphics().DrawPicture(*icon, 0, 0, composed.Width(), composed.Height(), 0, 0,
                                    icon->Width(), icon->Height());
    composed.Mask().graphics().DrawPicture(*mask, 0, 0, composed.Width(), composed.Height(), 0, 0,
                                           icon->Width(), icon->Height());
    g.DrawPicture(composed, 0, 0);
}

bool AboutBox::Event_MouseDown(int, int) {
    // Hiding is not closing, so WA_DeleteOnClose does not act and the same object can be shown
    // again.
    hide();
    return false;
}

void AboutBox::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    Event_MouseDown(p.x(), p.y());
}
