// The View page's commands, named by their menu text: single and batch
// rotation, resetting all rotations, and opening the export and removal
// windows. Also the progress window's status line for the renderers.

#include <QApplication>
#include <QScrollBar>

#include "images/delete_image.h"
#include "mainwindow/window1.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "viewer/progress_window.h"
#include "viewer/reset_rotation_dialog.h"
#include "viewer/rotate_all_dialog.h"
#include "viewer/rotation_commands.h"

using namespace veluma;

namespace {
BatchChoice choiceOf(const rotate_all_dialog& d) {
    BatchChoice c;
    c.step = batchStep(d.Rotation_cw->Value(), d.Rotation_ccw->Value(), d.Rotation_180->Value());
    c.all = d.Radio_all->Value();
    c.gradeA = d.GA->Value();
    c.gradeB = d.GB->Value();
    c.gradeC = d.GC->Value();
    c.noGrade = d.GN->Value();
    return c;
}
} // namespace

void Window1::menu_handle_slide(const QString& command) {
    dialog_ok = true;
    if (!isRotationCommand(command)) {
        // The removal window does its work through its own buttons later.
        if (command == QLatin1String("Remove 'C' Grade Images...")) {
            delete_image* removal = delete_image::instance();
            removal->show();
            removal->raise();
        }
        if (command == QLatin1String("Export And Scale Images...")) showExportWindow();
        return;
    }

    const int v = view_sb_main->value();
    if (v >= 1 && v <= I_count) image_rotation[v] += singleTurnSteps(command);

    const TakeImage show = [this](int i) { view_sb_main->setValue(i); };
    const AfterImage turn = [] { handBack(); };

    if (command == QLatin1String("Batch Rotate...")) {
        rotate_all_dialog& dlg = rotate_all_dialog::instance();
        // Only OK answers yes, however else the dialog was left.
        if (dialogs().runModal(dlg) != QDialog::Accepted) dialog_ok = false;
        if (dialog_ok) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            batchRotate(*this, choiceOf(dlg), show, turn);
            QApplication::restoreOverrideCursor();
        }
    }

    memo(QStringLiteral("Before reset Item=") + command);

    if (command == QLatin1String("Reset All Rotations...")) {
        memo(QStringLiteral("inside reset"));
        reset_rotation_dialog dlg(this);
        // Continue alone resets; Cancel, Escape and the close box leave every count.
        if (dialogs().runModal(dlg) != QDialog::Accepted) dialog_ok = false;
        if (dialog_ok) resetRotations(*this, show, turn);
    }

    window_refresh = true;
    draw_slide(view_sb_main->value(), view_cv_main);
}

void Window1::rotate_status(const QString& mode, const QString& text) {
    rotate::showStep(mode, text, rotate::Repaint::Window);
}
