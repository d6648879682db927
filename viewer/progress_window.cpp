/*
 * Keeps one progress window for the output runs and paints it on demand while a run is busy.
 * showStep is the usual way in: it creates the window if needed, sets the status text and repaints
 * at once, without waiting for the event loop. The bar stores the run's raw value apart from the
 * one it displays.
 */
#include "viewer/progress_window.h"

#include <algorithm>

#include <QPointer>

#include "app/embedded_pictures.h"
#include "app/my_app.h"
#include "mainwindow/window1.h"

using namespace veluma;

namespace {
// Becomes null by itself when the window is destroyed, also when the user closes it, so instance()
// can then build a new one.
QPointer<rotate> g_window;
}

void RunProgressBar::setValue(int v) {
    value_ = v;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    QProgressBar::setValue(std::clamp(v, minimum(), std::max(minimum(), maximum())));
}

void RunProgressBar::setMaximum(int m) {
    QProgressBar::setMaximum(m);
    // Shows the kept value again under the new range: 120 given with maximum 100 shows as 100, and
    // raising the maximum to 200 shows 120.
    setValue(value_);
}

rotate& rotate::instance() {
    if (!g_window) {
        g_window = new rotate;
        g_window->show();
    }
    return *g_window;
}

bool rotate::exists() {
    return !g_window.isNull();
}

void rotate::closeInstance() {
    if (g_window) {
        g_window->close();
        // With WA_DeleteOnClose, close() only schedules the deletion; deleting here makes exists()
        // false on return.
        delete g_window.data();
    }
}

rotate::rotate() : QDialog(Window1::exists() ? &Window1::instance() : nullptr) {
    letDocumentsThrough(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Print Progress "));
    setFixedSize(394, 93);

    Canvas1 = new Canvas(this);
    Canvas1->setGeometry(20, 13, 64, 64);
    Canvas1->Paint = [this](Graphics& g) { Canvas1_Paint(g); };
    rotate_tag_line = new StaticText(QStringLiteral("Processing Images For Print . . ."), this);
    rotate_tag_line->setFont(programFont(QStringLiteral("System"), 13, true));
    rotate_tag_line->setGeometry(100, 14, 284, 18);
    status = new StaticText(QString(), this);
    status->setFont(programFont(QStringLiteral("System"), 11));
    status->setGeometry(100, 39, 260, 16);
    ProgressBar1 = new RunProgressBar(this);
    ProgressBar1->setGeometry(100, 65, 241, 12);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMaximum(100);
    ProgressBar1->setValue(0);

    nameControl(Canvas1, QStringLiteral("Canvas1"));
    nameControl(rotate_tag_line, QStringLiteral("rotate_tag_line"));
    nameControl(status, QStringLiteral("status"));
    nameControl(ProgressBar1, QStringLiteral("ProgressBar1"));
}

void rotate::showWithin(QWidget*) {
    show();
    raise();
    repaintNow();
}

void rotate::showStep(const QString& mode, const QString& text, Repaint repaint) {
    // Leaves before instance(), which would create and show the window.
    if (mode == veluma::kScreen) return;
    rotate& r = instance();
    r.status->setTextPlain(text);
    if (repaint == Repaint::Window)
        r.repaintNow();
    else
        r.repaintStatus();
}

void rotate::repaintNow() {
    // Qt does not allow a repaint from within a paint, so such a request is dropped.
    if (!isVisible() || insidePaint()) return;
    repaint();
}

void rotate::repaintStatus() {
    if (!isVisible() || insidePaint()) return;
    status->repaint();
}

void rotate::repaintBar() {
    if (!isVisible() || insidePaint()) return;
    ProgressBar1->repaint();
}

void rotate::Canvas1_Paint(Graphics&) {
    const Picture* icon = pictures::icon();
    Window1::instance().button_paint(Canvas1, icon ? *icon : Picture(), 0);
}
