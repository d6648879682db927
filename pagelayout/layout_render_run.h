#pragma once
// One call of the page layout renderer: its run values, and the page steps
// that draw one layout page into the main window's page picture, in the order
// the page loop runs them.

#include <functional>

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include "effects/page_output_run.h"
#include "images/drawn_pictures.h"
#include "pagelayout/layout_render_geometry.h"
#include "pagelayout/p_layout.h"
#include "platform/numbers.h"

class Window1;
namespace veluma {
class CheckBox;
class PrinterSetup;
} // namespace veluma

namespace pagelayout {

using veluma::ticked;

// A frame of a run that was left out: a mask or overlay of it cannot be read.
struct FrameLeftOut {
    QString image; // the file name of the frame's image, which names the frame to the user
    int page = 0;
    QString reason; // names the file and why it cannot be read
};

struct page_layout_run {
    explicit page_layout_run(effects::PageOutputRun& run) : out(run) {}
    // The mode, the resolution, the page range and where the pages go.
    effects::PageOutputRun& out;
    int page = 0;                   // layout page being drawn, from 1
    int frame_progress = 0;         // frames drawn so far in this run
    int x_offset = 0, y_offset = 0; // printable area's corner in the page picture, pixels
    PunchMargins punch;             // of the page being drawn; kept between pages
    CaptionMetrics caption;         // kept between pages
    // Set when a picture of the run could not be made: the run draws and
    // outputs nothing more, and its closing steps follow.
    bool ended = false;
    // Frames left out of the run's pages, told in one message when it ends.
    QList<FrameLeftOut> left_out;

    bool screen() const { return out.screen(); }
    bool output() const { return out.output(); }
    void handBack() const { out.handBack(); }
    // A page position in points as a page-picture pixel, converted once.
    int px(double x) const { return out.pagePixel(x, 0, x_offset); }
    int py(double y) const { return out.pagePixel(y, 0, y_offset); }
};

// The size a frame's picture is composed at in a printer or file run, from the
// full size of its image: the crop's pixels scaled by one factor to the
// unturned width times the whole output scale.
QSize frame_picture_size(QSize full, int unturnedWidth, int scale, const p_layout& frame);
// The whole pixels per point a frame's picture is composed at in the run.
int frame_scale(const effects::PageOutputRun& run);
// What the frame's picture asks of its image file in the run's mode and at
// its resolution.
veluma::DrawnRequest frame_picture_request(Window1& w, int frame,
                                           const effects::PageOutputRun& run);

// Queues the pictures of every frame on the run's pages, in the order the
// page loop draws them.
void plan_frame_pictures(Window1& w, const page_layout_run& run, int pageCount,
                         veluma::DrawAhead& ahead);

// Redraws the Page Layout page's progress bar at once; not inside a paint,
// where drawing another widget would nest paints.
void repaint_hi_res_bar(Window1& w);

// Page step 1: the page's punch margins.
void work_out_punch_margins(Window1& w, page_layout_run& run);
// Page step 2: the caption measurements, on a small measuring picture.
void measure_page_caption(Window1& w, page_layout_run& run);
// Ends the run with one message; later calls in the same run add none.
void end_run(Window1& w, page_layout_run& run, const QString& message);
// Page step 3: a fresh page picture and the page offset; false when the
// picture cannot be made (the run has been ended with a message).
bool make_page_picture(Window1& w, page_layout_run& run);
// Page step 4: page colour, background picture and the screen outline.
void draw_page_ground(Window1& w, const page_layout_run& run);
// Page step 5: crop marks.
void draw_crop_marks(Window1& w, const page_layout_run& run);
// Page step 6: every frame of the page with its keyline, shadow and labels.
void draw_frames(Window1& w, page_layout_run& run);
void draw_frame_labels(Window1& w, const page_layout_run& run, int frame);
// Page step 7: page caption and sub caption.
void draw_page_caption(Window1& w, const page_layout_run& run);
// Page step 8: the screen's punch guides.
void draw_punch_guides(Window1& w, const page_layout_run& run);
// Page step 9: the page texts of the page.
void draw_page_texts(Window1& w, const page_layout_run& run);
// Page step 10: the finished page to its printer page or to its page file.
void output_page(Window1& w, const page_layout_run& run);

// The one message that names every frame left out and why, in the order drawn.
QString frames_left_out_message(const QList<FrameLeftOut>& frames);
// Tells the frames the run left out. A printer or file run tells all of
// them; a screen run, which runs at every redraw, tells only the reasons not
// told before, and after the paint it runs in.
void tell_frames_left_out(Window1& w, const page_layout_run& run);

// The screen page with the selection marks, in the page canvas.
void present_screen_page(Window1& w, int page);
// The blank page of a layout without frames or page texts.
void show_blank_page(Window1& w);

} // namespace pagelayout
