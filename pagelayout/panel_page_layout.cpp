// The page layout renderer's driver: whether to draw, the mode's set-up
// (print dialog, scale), the page range with its progress display, the page
// loop that runs the page steps for every page of the range, and the end of
// a run (screen presentation, or the closing screen redraw after an output run).

#include <memory>
#include <optional>

#include <QProgressBar>
#include <QScrollBar>

#include "effects/effect_run.h"
#include "images/drawn_pictures.h"
#include "mainwindow/window1.h"
#include "pagelayout/layout_render_run.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/print_job.h"
#include "platform/printing.h"
#include "viewer/progress_window.h"

using veluma::Str;

namespace {

// A run is in progress; a request that arrives through one of its hand-backs
// to the event loop is refused, so it cannot disturb the page picture or the
// run values.
bool g_running = false;

struct RunningScope {
    RunningScope() { g_running = true; }
    ~RunningScope() { g_running = false; }
};

// The frames on the pages of the range: the maximum of the progress bars.
int count_frames_in_range(const Window1& w, const pagelayout::page_layout_run& run) {
    int count = 0;
    for (int i = 1; i <= w.layout_pointer; ++i) {
        const auto& f = w.box[i];
        if (f && run.first_page <= f->page() && f->page() <= run.last_page) ++count;
        run.handBack();
    }
    return count;
}

} // namespace

void Window1::panel_page_layout(int page, const QString& mode) {
    using namespace pagelayout;
    if (g_running) return;

    page_layout_run run;
    run.mode = mode;
    const bool output = run.output();

    // Every call ends here: the one-shot hi-res request is spent, the bar hidden.
    auto finalReset = [this] {
        hi_res_preview = false;
        if (pl_hi_res_pb) {
            pl_hi_res_pb->setVisible(false);
            pl_hi_res_pb->setEnabled(false);
        }
    };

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
    std::optional<veluma::BusyGuard> busy;
    std::optional<effects::OutputRun> outputRun;
    if (output) {
        busy.emplace();
        if (!busy->acquired()) {
            finalReset();
            return;
        }
        outputRun.emplace();
        run.step = [] { veluma::handBack(); };
    }
    std::optional<RunningScope> running(std::in_place);
    std::optional<veluma::PrintJob> job;
    // A printer or file run decodes its frame pictures on the worker threads,
    // ahead of the frame being drawn.
    std::optional<veluma::DrawAhead> ahead;
    std::optional<veluma::PageFileWriter> pageFiles;
    if (mode == kFile) {
        pageFiles.emplace([this](const QString& line) { memo(line); });
        run.page_files = &*pageFiles;
    }

    // A screen draw without a page picture (just after a page switch) composes
    // one, so a drag's repaint never shows a page that is not there.
    const bool pagePicture = canvas_buffer && !canvas_buffer->isNull();
    if (window_refresh || (run.screen() && !pagePicture)) {
        window_refresh = false;

        // Mode set-up.
        if (mode == kPrinter) {
            job.emplace(*pagesetup, printJobTitle(*this, QStringLiteral("Page Layout")), print_dpi);
            if (job->ask() && job->start(QStringLiteral("The Page Layout"), this))
                run.print_job = &*job;
            bkgnd_image_needs_refresh = true;
        } else if (mode == kFile) {
            bkgnd_image_needs_refresh = true;
        }
        run.scale = output_scale(mode, print_dpi, page_dpi);

        const bool go = (mode == kPrinter && run.print_job) || run.screen() ||
                        (mode == kFile && !page_folder.isEmpty());
        if (go) {
            // Page range and progress display.
            if (mode == kPrinter) {
                run.first_page = run.print_job->firstPage();
                run.last_page = run.print_job->lastPage();
                page_limit(run.first_page, run.last_page, layout_page_count);
                const int count = count_frames_in_range(*this, run);
                rotate& r = rotate::instance();
                r.showWithin(this);
                r.ProgressBar1->setMaximum(count);
                r.ProgressBar1->setValue(1);
                r.repaintNow();
            } else if (mode == kFile) {
                run.first_page = print_first_page;
                run.last_page = print_last_page;
                const int count = count_frames_in_range(*this, run);
                rotate& r = rotate::instance();
                r.ProgressBar1->setMaximum(count);
                r.ProgressBar1->setValue(1);
                r.showWithin(this);
                r.rotate_tag_line->setTextPlain(QStringLiteral("Printing Image To File..."));
                r.repaintNow();
            } else {
                run.first_page = run.last_page = page;
                if (pl_hi_res_pb) {
                    if (hi_res_preview) {
                        const int count = count_frames_in_range(*this, run);
                        pl_hi_res_pb->setVisible(true);
                        pl_hi_res_pb->setEnabled(true);
                        veluma::changeUnlessPainting(pl_hi_res_pb, [&] {
                            pl_hi_res_pb->setMaximum(count);
                            pl_hi_res_pb->setValue(1);
                        });
                    } else {
                        veluma::changeUnlessPainting(pl_hi_res_pb,
                                                     [this] { pl_hi_res_pb->setMaximum(0); });
                        pl_hi_res_pb->setVisible(true);
                        pl_hi_res_pb->setEnabled(true);
                    }
                    repaint_hi_res_bar(*this);
                }
                if (p_page_status && page_layout_sb)
                    p_page_status->setTextPlain(
                        QStringLiteral("Page ") + Str(static_cast<long long>(page)) +
                        QStringLiteral(" of ") +
                        Str(static_cast<long long>(page_layout_sb->maximum())));
            }
            run.frame_progress = 0;
            if (output) {
                ahead.emplace(veluma::rawCacheFolder(*this));
                plan_frame_pictures(*this, run, layout_page_count, *ahead);
            }

            // The page loop; the page count is read again before every pass.
            for (run.page = 1; run.page <= layout_page_count; ++run.page) {
                repaint_hi_res_bar(*this);
                if (run.first_page <= run.page && run.page <= run.last_page) {
                    // Once a page file failed, the pages after it would fail
                    // alike: they are named as not written rather than drawn.
                    if (run.page_files && run.page_files->failed()) {
                        run.page_files->skip(veluma::page_file_path(page_folder, run.page));
                        continue;
                    }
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

    if (output) {
        if (job) job->finish();
        tell_frames_left_out(*this, run);
        run.print_job = nullptr;
        ahead.reset();
        if (pageFiles && !pageFiles->finish())
            veluma::reportFilesNotWritten(pageFiles->notWritten(), this);
        pageFiles.reset();
        run.page_files = nullptr;
        rotate::closeInstance();
        window_refresh = true;
        bkgnd_image_needs_refresh = true;
        // The closing redraw is a run of its own: no hand-backs, nothing refused.
        outputRun.reset();
        running.reset();
        panel_page_layout(page_layout_sb ? page_layout_sb->value() : 1, kScreen);
    }
    finalReset();
}
