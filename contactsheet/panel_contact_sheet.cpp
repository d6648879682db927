// The contact sheet renderer's driver: whether to draw, the mode's set-up
// (print dialog, scale), pagination and page range, the screen readouts, the
// page loop with one fresh page picture per page, the page output to the
// printer or to JPEG files, and the end of a run.

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include <QProgressBar>
#include <QScrollBar>

#include "contactsheet/sheet_run.h"
#include "effects/page_output_run.h"
#include "images/drawn_pictures.h"
#include "images/page_file_writer.h"
#include "mainwindow/window1.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/picture_budget.h"
#include "platform/printing.h"

using veluma::Picture;
using veluma::Str;
using veluma::whole;

namespace {

// A run of the renderer is in progress; a request that arrives through one of
// its hand-backs to the event loop is refused.
bool g_running = false;

// How many cell pictures for each worker are decoded ahead of the cell being
// drawn; the decode budget bounds their bytes.
constexpr int kCellsAheadPerWorker = 4;

} // namespace

void Window1::panel_contact_sheet(const QString& mode) {
    using namespace contactsheet;
    effects::PageOutputRun out(mode, print_dpi, page_dpi, g_running);
    if (out.refused() || !out.begin()) return;
    const bool output = out.output();

    contact_sheet_run run(out);
    out.takeHiResRequest(hi_res_preview, cs_hi_res_pb);
    auto finalReset = [&out] { out.spendHiResRequest(); };
    auto outputFinish = [&] {
        if (!output) return;
        out.end(
            this, [&] { tell_captions_cut(*this, run); },
            [this] {
                bkgnd_image_needs_refresh = true;
                panel_contact_sheet(kScreen);
            });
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
    if (out.setUpOutput(*pagesetup, printJobTitle(*this, QStringLiteral("Contact Sheet")),
                        QStringLiteral("The Contact Sheet"), this, page_folder,
                        [this](const QString& line) { memo(line); }))
        bkgnd_image_needs_refresh = true;
    else if (hi_res_preview)
        out.showHiResBar(row_cnt * col_cnt);

    if (!out.canDraw()) {
        endOfRun();
        return;
    }

    // Pagination.
    run.cells_per_page = row_cnt * col_cnt;
    run.total_pages = total_pages(I_count, run.cells_per_page);
    run.page_count = run.total_pages;

    if (output) {
        if (mode == kFile) {
            out.first_page = print_first_page;
            out.last_page = print_last_page;
        } else {
            out.takePrintRange();
        }
        for (int i = 1; i <= I_count; ++i) {
            if (!suppress_thumb[i]) {
                ++run.unsuppressed_count;
                run.page_count = total_pages(run.unsuppressed_count, run.cells_per_page);
            }
            run.handBack();
        }
        page_limit(out.first_page, out.last_page, run.page_count);
        // Pictures of the next pages decode while a page is finished and its
        // file written: a few pages' cells for the workers.
        plan_cell_pictures(*this, run,
                           out.decodeAhead(veluma::rawCacheFolder(*this), kCellsAheadPerWorker));
        out.showProgress(this, run.unsuppressed_count);
        bkgnd_image_needs_refresh = true;
        run.handBack();
    } else {
        if (c_scale && contact_sheet_cv)
            c_scale->setTextPlain(scale_readout(contact_sheet_cv->height(), pagesetup->Height()));
        if (contact_sheet_sb) {
            out.first_page = out.last_page = contact_sheet_sb->value() + 1;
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
            out.first_page = out.last_page = 1;
        }
    }

    // The page loop.
    for (run.page = 1; run.page <= run.page_count; ++run.page) {
        run.position = (run.page - 1) * run.cells_per_page;
        if (out.inRange(run.page)) {
            if (out.skipsPage(run.page)) continue;
            run.file_suffix = veluma::file_suffix(run.page);
            run.paper_offset_x = run.paper_offset_y = 0;
            const double s = out.pixelsPerPoint();
            const bool paper = mode == kFile && print_file_page_margins;
            const int pageWidth = whole((paper ? pagesetup->PageWidth() : pagesetup->Width()) * s);
            const int pageHeight =
                whole((paper ? pagesetup->PageHeight() : pagesetup->Height()) * s);
            // A page beyond the picture budget ends the run with a message; the
            // program and the sheets go on.
            if (!veluma::withinPictureBudget(pageWidth, pageHeight)) {
                veluma::MsgBox(veluma::tooLargeAtResolution(QStringLiteral("A Page"), out.dpi(),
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
            if (mode == kScreen && !hi_res_preview) {
                // The cells' previews decode side by side before the cells draw them.
                std::vector<const veluma::HeldPreview*> shown;
                for (int p = run.position + 1; p <= std::min({run.position + run.cells_per_page,
                                                              I_count, veluma::kMaxImages});
                     ++p)
                    shown.push_back(Thumb_buff[thumb_order[p]].get());
                veluma::decodeTogether(shown);
            }
            walk_cells(*this, run, l);
            draw_page_texts(*this, run, l);

            out.putPage(*canvas_buffer, run.page);
        }
        run.handBack();
    }
    out.finishPageFiles(this);
    if (!output) tell_captions_cut(*this, run);

    endOfRun();
}
