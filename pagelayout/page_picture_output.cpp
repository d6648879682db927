// The page picture of each page (its size and page offset per mode) and the
// finished page's way out: a printer page, or one JPEG file named by the
// layout page number.

#include <memory>

#include <QProgressBar>

#include "mainwindow/window1.h"
#include "pagelayout/layout_render_run.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/picture_budget.h"
#include "platform/printing.h"

using veluma::Picture;

namespace pagelayout {

void repaint_hi_res_bar(Window1& w) {
    veluma::repaintUnlessPainting(w.pl_hi_res_pb);
}

bool make_page_picture(Window1& w, page_layout_run& run) {
    run.x_offset = run.y_offset = 0;
    const PagePictureGeometry g =
        page_picture_geometry(run.out.mode(), w.print_file_page_margins,
                              veluma::paperPoints(*w.pagesetup), run.out.pixelsPerPoint());
    // A page beyond the picture budget, or one the machine cannot make, ends
    // the run with a message; the program and the unsaved layout go on.
    if (!veluma::withinPictureBudget(g.width, g.height)) {
        end_run(w, run,
                veluma::tooLargeAtResolution(QStringLiteral("A Page"), run.out.dpi(), g.width,
                                             g.height));
        return false;
    }
    // The screen page has the canvas's pixels, so a dense display shows it as
    // sharp as it can; every other page is made at its resolution.
    const qreal ratio = run.screen() && w.page_layout_cv ? w.page_layout_cv->pageRatio(g.width) : 1;
    auto picture = std::make_shared<Picture>(g.width, g.height, ratio);
    if (picture->isNull()) {
        end_run(w, run,
                QStringLiteral("Not Enough Memory To Make The Page Picture Of ") +
                    QString::number(g.width) + QStringLiteral(" x ") + QString::number(g.height) +
                    QStringLiteral(" Pixels..."));
        return false;
    }
    w.canvas_buffer = std::move(picture);
    run.x_offset = g.x_offset;
    run.y_offset = g.y_offset;
    return true;
}

void end_run(Window1& w, page_layout_run& run, const QString& message) {
    if (run.ended) return;
    run.ended = true;
    veluma::MsgBox(message, &w);
}

void output_page(Window1& w, const page_layout_run& run) {
    run.out.putPage(*w.canvas_buffer, run.page);
}

} // namespace pagelayout
