// Manual layout mode: the "Manual Layout" check box itself is the mode.
// Ticking it keeps every frame where it is and disables the controls that act
// only on the automatic placement; unticking it asks first, in the
// confirmation window, because the placement will discard the hand placement.

#include "pagelayout/manual_dialog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

#include "app/embedded_pictures.h"
#include "pagelayout/option_buttons.h"
#include "platform/canvas.h"
#include "platform/controls.h"

namespace {

manual_dialog* g_manual = nullptr;

// The controls that matter only to the automatic placement.
void setPlacementControlsEnabled(Window1& w, bool enabled) {
    if (w.pl_gap) w.pl_gap->setEnabled(enabled);
    if (w.pl_punch_off) w.pl_punch_off->setEnabled(enabled);
    if (w.pl_center_layout) w.pl_center_layout->setEnabled(enabled);
}

} // namespace

void Window1::pl_manual_Action() {
    // While a project is read the box takes its stored state and nothing else changes.
    if (!loading) {
        if (pl_manual->Value())
            setPlacementControlsEnabled(*this, false);
        else
            manual_dialog::instance().Show(); // answered later by its own buttons
    }
    panel_page_layout(page_layout_sb ? page_layout_sb->value() : 1, veluma::kScreen);
}

manual_dialog& manual_dialog::instance() {
    if (!g_manual) g_manual = new manual_dialog();
    return *g_manual;
}

bool manual_dialog::exists() {
    return g_manual != nullptr;
}

void manual_dialog::destroyInstance() {
    delete g_manual;
    g_manual = nullptr;
}

manual_dialog::manual_dialog() : QDialog(Window1::exists() ? &Window1::instance() : nullptr) {
    setObjectName(QStringLiteral("manual_dialog"));
    setWindowTitle(QStringLiteral("Swithing Out Of Manual"));
    setWindowModality(Qt::WindowModal);
    setFixedSize(485, 99);

    Canvas1 = new veluma::Canvas(this);
    veluma::nameControl(Canvas1, QStringLiteral("Canvas1"));
    Canvas1->setGeometry(24, 14, 64, 64);
    Canvas1->Paint = [this](veluma::Graphics& g) { Canvas1_Paint(g); };

    StaticText2 = new veluma::StaticText(
        QStringLiteral(
            "Switching out of Manual Layout Mode will cause the loss of manual formatting."),
        this);
    veluma::nameControl(StaticText2, QStringLiteral("StaticText2"));
    StaticText2->setGeometry(100, 13, 364, 38);
    StaticText2->setWordWrap(true);
    StaticText2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText2->setFont(veluma::programFont(QStringLiteral("System"), 13, true));
    StaticText2_Open();

    PushButton2 = new QPushButton(QStringLiteral("Cancel"), this);
    veluma::nameControl(PushButton2, QStringLiteral("PushButton2"));
    PushButton2->setGeometry(315, 59, 69, 20);
    PushButton2->setDefault(true);

    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    veluma::nameControl(PushButton1, QStringLiteral("PushButton1"));
    PushButton1->setGeometry(396, 59, 69, 20);
    PushButton1->setAutoDefault(false);

    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
}

void manual_dialog::Show() {
    show();
    raise();
}

void manual_dialog::Hide() {
    hide();
}

void manual_dialog::StaticText2_Open() {}

void manual_dialog::PushButton1_Action() {
    Window1& w = Window1::instance();
    // Normally unticked already by the user: no change, so no change event.
    w.pl_manual->setChecked(false);
    if (w.layout_pointer > 1) w.call_layout(false);
    Hide();
    setPlacementControlsEnabled(w, true);
}

void manual_dialog::PushButton2_Action() {
    // Ticking raises the box's change handler, which redraws the page.
    Window1::instance().pl_manual->setValue(true);
    Hide();
}

void manual_dialog::Canvas1_Paint(veluma::Graphics&) {
    const veluma::Picture* caution = pictures::caution();
    Window1::instance().button_paint(Canvas1, caution ? *caution : veluma::Picture(), 0);
}

void manual_dialog::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void manual_dialog::closeEvent(QCloseEvent* e) {
    if (e->spontaneous()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}
