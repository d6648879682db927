/*
 * Asks for confirmation and then empties the captions of the loaded images. instance() creates and
 * shows the window; its buttons do the rest, and each of them ends in close(). Closing clears the
 * shared pointer and lets Qt delete the window, so a window serves for one question.
 */
#include "text/caption_warning.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

#include "app/embedded_pictures.h"
#include "mainwindow/window1.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/event_loop.h"
#include "platform/picture.h"

namespace {

// A QPointer becomes null by itself when the window is deleted, so it cannot dangle however the
// window goes away.
QPointer<caption_warning> g_warning;

veluma::StaticText* wrappedText(QWidget* parent, const char* name, const char* text, int x, int y,
                                int w, int h, int size, bool bold) {
    auto* t = new veluma::StaticText(QString::fromLatin1(text), parent);
    veluma::nameControl(t, QString::fromLatin1(name));
    t->setGeometry(x, y, w, h);
    t->setWordWrap(true);
    t->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    t->setFont(veluma::programFont(QStringLiteral("System"), size, bold));
    return t;
}

} // namespace

caption_warning& caption_warning::instance() {
    // Calling this opens the window when there is none; exists() tells whether one is open without
    // that effect.
    if (!g_warning) {
        g_warning = new caption_warning();
        g_warning->show();
    }
    return *g_warning;
}

bool caption_warning::exists() {
    return !g_warning.isNull();
}

caption_warning::caption_warning() : QDialog(nullptr) {
    // close() then also schedules the deletion; no other code here deletes the window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Clear All Captions Warning"));
    resize(485, 135);
    setSizeGripEnabled(true);

    canvas1 = new veluma::Canvas(this);
    veluma::nameControl(canvas1, QStringLiteral("canvas1"));
    canvas1->setGeometry(24, 14, 64, 64);
    StaticText2 =
        wrappedText(this, "StaticText2",
                    "You can not Undo the clearing of captions, are you sure you want to continue?",
                    104, 15, 370, 57, 13, true);
    PushButton1 = new QPushButton(QStringLiteral("Continue"), this);
    veluma::nameControl(PushButton1, QStringLiteral("PushButton1"));
    PushButton1->setGeometry(381, 96, 85, 20);
    // With auto-default off, Continue does not become the default button by taking the focus, so
    // Return keeps answering Cancel.
    PushButton1->setAutoDefault(false);
    PushButton2 = new QPushButton(QStringLiteral("Cancel"), this);
    veluma::nameControl(PushButton2, QStringLiteral("PushButton2"));
    PushButton2->setGeometry(300, 96, 69, 20);
    PushButton2->setDefault(true);
    StaticText1 =
        wrappedText(this, "StaticText1",
                    "To clear an individual caption just select the image and choose to enter a "
                    "caption. Then press the Clear Caption button.",
                    104, 58, 370, 38, 11, false);
    setTabOrder(PushButton1, PushButton2);

    canvas1->Paint = [this](veluma::Graphics& g) { canvas1_Paint(g); };
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
}

void caption_warning::canvas1_Paint(veluma::Graphics&) {
    const veluma::Picture* caution = pictures::caution();
    // button_paint is given a picture in either case: an empty one stands in when the caution
    // picture is not found.
    Window1::instance().button_paint(canvas1, caution ? *caution : veluma::Picture(), 0);
}

void caption_warning::PushButton1_Action() {
    Window1& w = Window1::instance();
    // The count is read afresh each pass: the event loop runs between images.
    for (int i = 1; i <= w.I_count && i <= veluma::kMaxImages; ++i) {
        // i is a position in the order and thumb_order[i] the image number there; captions are
        // kept by image number. The range check guards the array index.
        const int image = w.thumb_order[i];
        if (image >= 0 && image <= veluma::kMaxImages) w.thumb_caption[image].clear();
        veluma::handBack();
    }
    close();
}

void caption_warning::PushButton2_Action() {
    close();
}

// No button answers Escape.
void caption_warning::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        // Accepting the key ends its handling here; QDialog's own handler would answer Escape with
        // reject().
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void caption_warning::closeEvent(QCloseEvent* e) {
    // The next "Clear Image Captions" makes a new window.
    if (g_warning == this) g_warning = nullptr;
    // The deletion is deferred, so the pointer is cleared before this call: exists() is false at
    // once, and instance() does not return a window that is about to go.
    QDialog::closeEvent(e);
}
