// The contact sheet renderer's driver: whether to draw, the mode's set-up
// (print dialog, scale), pagination and page range, the screen readouts, the
// page loop with one fresh page picture per page, the page output to the
// printer or to JPEG files, and the end of a run.

#include <cmath>
#include <memory>
#include <optional>

#include <QProgressBar>
#include <QScrollBar>

#include "contactsheet/sheet_run.h"
#include "effects/effect_run.h"
#include "images/drawn_pictures.h"
#include "images/page_file_writer.h"
#include "mainwindow/window1.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/picture_budget.h"
#include "platform/print_job.h"
#include "platform/printing.h"
#include "viewer/progress_window.h"

using veluma::Picture;
using veluma::Str;
using veluma::whole;

namespace {

// A run of the renderer is in progress; a request that arrives through one of
// its hand-backs to the event loop is refused, so it cannot disturb the page
// picture or the run state.
bool g_running = false;

// How many cell pictures for each worker are decoded ahead of the cell being
// drawn; the decode budget bounds their bytes.
constexpr int kCellsAheadPerWorker = 4;

struct RunningScope {
    RunningScope() { g_running = true; }
    ~RunningScope() { g_running = false; }
};

} // namespace

void Window1::panel_contact_sheet(const QString& mode) {
    using namespace contactsheet;
    if (g_running) return;
    const bool output = mode != kScreen;

    // Printer and file runs are long commands: none starts inside another.
    std::optional<veluma::BusyGuard> busy;
    std::optional<effects::OutputRun> outputRun;
    if (output) {
        busy.emplace();
        if (!busy->acquired()) return;
        outputRun.emplace();
    }
    std::optional<RunningScope> running(std::in_place);

    // A printer or file run decodes its cell pictures on the worker threads,
    // ahead of the cell being drawn.
    std::optional<veluma::DrawAhead> ahead;
    // A file run writes each page file on a worker while the next page is drawn.
    std::optional<veluma::PageFileWriter> pageFiles;

    contact_sheet_run run;
    run.mode = mode;
    if (output) run.step = [] { veluma::handBack(); };
    std::optional<veluma::PrintJob> job;

    auto finalReset = [this] {
        hi_res_preview = false;
        if (cs_hi_res_pb) {
            cs_hi_res_pb->setVisible(false);
            cs_hi_res_pb->setEnabled(false);
        }
    };
    auto outputFinish = [&] {
        if (!output) return;
        if (job) job->finish();
        tell_captions_cut(*this, run);
        ahead.reset();
        pageFiles.reset();
        rotate::closeInstance();
        bkgnd_image_needs_refresh = true;
        // The screen redraw is a run of its own: no hand-backs, nothing refused.
        outputRun.reset();
        running.reset();
        panel_contact_sheet(kScreen);
    };
    auto endOfRun = [&] {
        if (!output && canvas_buffer && !canvas_buffer->isNull() && contact_sheet_cv) {
            veluma::Graphics& cg = contact_sheet_cv->graphics();
            cg.DrawPicture(*canvas_buffer, 0, 0, contact_sheet_cv->width(),
                           contact_sheet_cv->height(), 0, 0, canvas_buffer->Width(),
                           canvas_buffer->Height());
        }
        if (cs_hi_res_pb) {
            cs_hi_res_pb->setVisible(false);
            veluma::repaintUnlessPainting(cs_hi_res_pb);
        }
        outputFinish();
        finalReset();
    };

    // The page, image and press tests.
    if (!TabPanel1 || TabPanel1->Value() != ContactSheetPage) {
        finalReset();
        return;
    }
    if (!image_ready) {
        outputFinish();
        finalReset();
        return;
    }
    // While a press or a live resize holds the flag the sheet is only rescaled
    // from its page picture; without one (just after a page switch) it is composed.
    const bool pagePicture = canvas_buffer && !canvas_buffer->isNull();
    if ((contact_mouse_down && (output || pagePicture)) || !pagesetup) {
        endOfRun();
        return;
    }

    // Mode set-up.
    if (mode == kPrinter) {
        job.emplace(*pagesetup, printJobTitle(*this, QStringLiteral("Contact Sheet")), print_dpi);
        if (job->ask() && job->start(QStringLiteral("The Contact Sheet"), this))
            run.print_job = &*job;
        bkgnd_image_needs_refresh = true;
        run.render_scale = print_dpi / 72.0;
    } else if (mode == kFile) {
        run.render_scale = page_dpi / 72.0;
        pageFiles.emplace([this](const QString& line) { memo(line); });
        bkgnd_image_needs_refresh = true;
    } else {
        run.render_scale = 1.0;
        if (hi_res_preview && cs_hi_res_pb) {
            cs_hi_res_pb->setVisible(true);
            cs_hi_res_pb->setEnabled(true);
            veluma::changeUnlessPainting(cs_hi_res_pb, [this] {
                cs_hi_res_pb->setMaximum(row_cnt * col_cnt);
                cs_hi_res_pb->setValue(1);
            });
            veluma::repaintUnlessPainting(cs_hi_res_pb);
        }
    }

    const bool draw = (mode == kPrinter && run.print_job) || mode == kScreen ||
                      (mode == kFile && !page_folder.isEmpty());
    if (!draw) {
        endOfRun();
        return;
    }

    // Pagination.
    run.cells_per_page = row_cnt * col_cnt;
    run.total_pages = total_pages(I_count, run.cells_per_page);
    run.page_count = run.total_pages;

    if (output) {
        if (mode == kFile) {
            run.first_page = print_first_page;
            run.last_page = print_last_page;
        } else {
            run.first_page = run.print_job->firstPage();
            run.last_page = run.print_job->lastPage();
        }
        for (int i = 1; i <= I_count; ++i) {
            if (!suppress_thumb[i]) {
                ++run.unsuppressed_count;
                run.page_count = total_pages(run.unsuppressed_count, run.cells_per_page);
            }
            run.handBack();
        }
        page_limit(run.first_page, run.last_page, run.page_count);
        // Pictures of the next pages decode while a page is finished and its
        // file written: a few pages' cells for the workers.
        ahead.emplace(veluma::rawCacheFolder(*this), kCellsAheadPerWorker);
        plan_cell_pictures(*this, run, *ahead);
        rotate& r = rotate::instance();
        r.ProgressBar1->setMaximum(run.unsuppressed_count);
        r.ProgressBar1->setValue(1);
        r.showWithin(this);
        r.repaintNow();
        bkgnd_image_needs_refresh = true;
        run.handBack();
    } else {
        if (c_scale && contact_sheet_cv)
            c_scale->setTextPlain(scale_readout(contact_sheet_cv->height(), pagesetup->Height()));
        if (contact_sheet_sb) {
            run.first_page = run.last_page = contact_sheet_sb->value() + 1;
            contact_sheet_sb->setEnabled(false);
            if (run.total_pages > 1) {
                contact_sheet_sb->setMinimum(0);
                contact_sheet_sb->setMaximum(run.total_pages - 1);
                contact_sheet_sb->setPageStep(1);
                contact_sheet_sb->setSingleStep(1);
                contact_sheet_sb->setEnabled(true);
                if (c_page_status)
                    c_page_status->setTextPlain(
                        QStringLiteral("Page ") +
                        Str(static_cast<long long>(contact_sheet_sb->value() + 1)) +
                        QStringLiteral(" of ") +
                        Str(static_cast<long long>(contact_sheet_sb->maximum() + 1)));
            } else if (c_page_status) {
                c_page_status->setTextPlain(QStringLiteral("Page 1 of 1"));
            }
        } else {
            run.first_page = run.last_page = 1;
        }
    }

    // The page loop.
    for (run.page = 1; run.page <= run.page_count; ++run.page) {
        run.position = (run.page - 1) * run.cells_per_page;
        if (run.first_page <= run.page && run.page <= run.last_page) {
            // Once a page file failed, the pages after it would fail alike:
            // they are named as not written rather than drawn.
            if (pageFiles && pageFiles->failed()) {
                pageFiles->skip(veluma::page_file_path(page_folder, run.page));
                continue;
            }
            run.file_suffix = veluma::file_suffix(run.page);
            run.paper_offset_x = run.paper_offset_y = 0;
            const double s = run.render_scale;
            const bool paper = mode == kFile && print_file_page_margins;
            const int pageWidth = whole((paper ? pagesetup->PageWidth() : pagesetup->Width()) * s);
            const int pageHeight =
                whole((paper ? pagesetup->PageHeight() : pagesetup->Height()) * s);
            // A page beyond the picture budget ends the run with a message; the
            // program and the sheets go on.
            if (!veluma::withinPictureBudget(pageWidth, pageHeight)) {
                const int dpi = mode == kPrinter ? print_dpi : mode == kFile ? page_dpi : 72;
                veluma::MsgBox(veluma::tooLargeAtResolution(QStringLiteral("A Page"), dpi,
                                                            pageWidth, pageHeight),
                               this);
                break;
            }
            // The screen sheet has the canvas's pixels, so a dense display
            // shows it as sharp as it can.
            const qreal ratio =
                mode == kScreen && contact_sheet_cv ? contact_sheet_cv->pageRatio(pageWidth) : 1;
            // The page before is written or printed from its own share of
            // the pixels: it is let go before the next page takes its memory.
            if (output) canvas_buffer.reset();
            canvas_buffer = std::make_shared<Picture>(pageWidth, pageHeight, ratio);
            if (paper) {
                run.paper_offset_x = -pagesetup->PageLeft();
                run.paper_offset_y = -pagesetup->PageTop();
            }

            // Making the page picture and filling its ground take a while at
            // a high resolution: the window gets a turn after each.
            run.handBack();
            const ContactLayout l = layout_page(*this, run.page);
            draw_page_ground(*this, run, l);
            run.handBack();
            walk_cells(*this, run, l);
            draw_page_texts(*this, run, l);

            if (mode == kPrinter) {
                run.print_job->placePage(canvas_buffer->image());
                if (run.page < run.last_page) run.print_job->nextPage();
            } else if (mode == kFile) {
                pageFiles->write(*canvas_buffer, veluma::page_file_path(page_folder, run.page),
                                 page_dpi);
            }
        }
        run.handBack();
    }
    if (pageFiles && !pageFiles->finish())
        veluma::reportFilesNotWritten(pageFiles->notWritten(), this);
    if (!output) tell_captions_cut(*this, run);

    endOfRun();
}
