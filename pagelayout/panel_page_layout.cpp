// The page layout renderer's driver: whether to draw, the mode's set-up
// (print dialog, scale), the page range with its progress display, the page
// loop that runs the page steps for every page of the range, and the end of
// a run (screen presentation, or the closing screen redraw after an output run).

#include <memory>
#include <optional>

#include <QProgressBar>
#include <QScrollBar>

#include "effects/page_output_run.h"
#include "images/drawn_pictures.h"
#include "mainwindow/window1.h"
#include "pagelayout/layout_render_run.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/printing.h"

using veluma::Str;

namespace {

// A run of the renderer is in progress; a request that arrives through one
// of its hand-backs to the event loop is refused.
bool g_running = false;

// The frames on the pages of the range: the maximum of the progress bars.
int count_frames_in_range(const Window1& w, const pagelayout::page_layout_run& run) {
    int count = 0;
    for (int i = 1; i <= w.layout_pointer; ++i) {
        const auto& f = w.box[i];
        if (f && run.out.inRange(f->page())) ++count;
        run.handBack();
    }
    return count;
}

} // namespace

void Window1::panel_page_layout(int page, const QString& mode) {
    using namespace pagelayout;
    effects::PageOutputRun out(mode, print_dpi, page_dpi, g_running);
    if (out.refused()) return;

    page_layout_run run(out);
    const bool output = run.output();
    out.takeHiResRequest(hi_res_preview, pl_hi_res_pb);
    auto finalReset = [&out] { out.spendHiResRequest(); };

    if (!TabPanel1 || TabPanel1->Value() != PageLayoutPage || !pagesetup) {
        finalReset();
        return;
    }
    if (layout_pointer < 1 && text_pointer < 1) {
        if (run.screen()) show_blank_page(*this);
        finalReset();
        return;
    }

    // Printer and file runs are long commands: none starts inside another.
    if (!out.begin()) {
        finalReset();
        return;
    }

    // A screen draw without a page picture (just after a page switch) composes
    // one, so a drag's repaint never shows a page that is not there.
    const bool pagePicture = canvas_buffer && !canvas_buffer->isNull();
    if (window_refresh || (run.screen() && !pagePicture)) {
        window_refresh = false;

        // Mode set-up.
        if (out.setUpOutput(*pagesetup, printJobTitle(*this, QStringLiteral("Page Layout")),
                            QStringLiteral("The Page Layout"), this, page_folder,
                            [this](const QString& line) { memo(line); }))
            bkgnd_image_needs_refresh = true;

        if (out.canDraw()) {
            // Page range and progress display.
            if (mode == kPrinter) {
                out.takePrintRange();
                page_limit(out.first_page, out.last_page, layout_page_count);
                out.showProgress(this, count_frames_in_range(*this, run));
            } else if (mode == kFile) {
                out.first_page = print_first_page;
                out.last_page = print_last_page;
                out.showProgress(this, count_frames_in_range(*this, run),
                                 QStringLiteral("Printing Image To File..."));
            } else {
                out.first_page = out.last_page = page;
                if (pl_hi_res_pb) {
                    if (hi_res_preview) {
                        out.showHiResBar(count_frames_in_range(*this, run));
                    } else {
                        // Without the files the bar only tells that the page is drawn.
                        veluma::changeUnlessPainting(pl_hi_res_pb,
                                                     [this] { pl_hi_res_pb->setMaximum(0); });
                        pl_hi_res_pb->setVisible(true);
                        pl_hi_res_pb->setEnabled(true);
                        repaint_hi_res_bar(*this);
                    }
                }
                if (p_page_status && page_layout_sb)
                    p_page_status->setTextPlain(
                        QStringLiteral("Page ") + Str(static_cast<long long>(page)) +
                        QStringLiteral(" of ") +
                        Str(static_cast<long long>(page_layout_sb->maximum())));
            }
            run.frame_progress = 0;
            if (output)
                plan_frame_pictures(*this, run, layout_page_count,
                                    out.decodeAhead(veluma::rawCacheFolder(*this)));

            // The page loop; the page count is read again before every pass.
            for (run.page = 1; run.page <= layout_page_count; ++run.page) {
                repaint_hi_res_bar(*this);
                if (out.inRange(run.page)) {
                    if (out.skipsPage(run.page)) continue;
                    work_out_punch_margins(*this, run);
                    measure_page_caption(*this, run);
                    // A page or frame picture that cannot be made ends the run.
                    if (!make_page_picture(*this, run)) break;
                    draw_page_ground(*this, run);
                    if (layout_pointer >= 1) {
                        draw_crop_marks(*this, run);
                        draw_frames(*this, run);
                        if (run.ended) break;
                    }
                    draw_page_caption(*this, run);
                    draw_punch_guides(*this, run);
                    draw_page_texts(*this, run);
                    output_page(*this, run);
                }
                run.handBack();
            }
            if (run.screen()) tell_frames_left_out(*this, run);
        }
    }

    if (run.screen()) present_screen_page(*this, page);

    if (output)
        out.end(
            this, [&] { tell_frames_left_out(*this, run); },
            [this] {
                window_refresh = true;
                bkgnd_image_needs_refresh = true;
                panel_page_layout(page_layout_sb ? page_layout_sb->value() : 1, kScreen);
            });
    finalReset();
}
