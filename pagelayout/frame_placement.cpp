// The main window's side of the automatic placement: the options gathered
// from the Page Layout page's controls, the placement of all frames over
// pages, the fit test of one candidate and the overlap test the renderer shares.

#include "pagelayout/placement.h"

#include <memory>

#include <QElapsedTimer>

#include "mainwindow/window1.h"
#include "pagelayout/layout_options.h"
#include "platform/event_loop.h"
#include "text/caption_window.h"

namespace pagelayout {

using veluma::ticked;

std::function<void()> layoutYield() {
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    return [since] {
        if (since->elapsed() < 10) return;
        veluma::handBack();
        since->restart();
    };
}

PlacementOptions placementOptions(Window1& w) {
    PlacementOptions o;
    o.printWidth = w.pagesetup ? w.pagesetup->Width() : 0;
    o.printHeight = w.pagesetup ? w.pagesetup->Height() : 0;
    // The gap is taken in points as chosen, whatever the canvas's size.
    o.step = w.layout_gap;
    // The caption window is made on first use: it is read only while its box is ticked.
    const bool pageCaption = ticked(w.pl_page_caption);
    const veluma::PageCaptionSettings c =
        pageCaption ? captionwindow::instance().settings() : veluma::PageCaptionSettings{};
    o.top = topStart(pageCaption, c.pg_sub_caption, c.pg_caption_points, c.sub_caption_points,
                     c.sub_gap_points);
    o.punch = ticked(w.pl_punch_off);
    o.punchLocation = w.layout_punch_location;
    o.shadow = ticked(w.pl_drop_shadow) ? w.layout_shadow_size : 0;
    o.names = ticked(w.pl_image_name);
    o.nameSize = w.layout_caption_size;
    o.captionSize = w.pl_image_caption_size;
    o.captionWidth = captionMeasure(w);
    o.log = [&w](const QString& text) { w.memo(text); };
    o.yield = layoutYield();
    return o;
}

CaptionMeasure captionMeasure(const Window1& w) {
    // The measuring surface: only caption widths in the caption font are read from it.
    auto surface = std::make_shared<veluma::Picture>(1, 1);
    veluma::Graphics& g = surface->graphics();
    g.TextFont = w.pl_image_caption_font;
    g.TextSize = w.pl_image_caption_size;
    return [surface](const QString& text) { return surface->graphics().StringWidth(text); };
}

} // namespace pagelayout

int Window1::Image_layout() {
    return pagelayout::placeFrames(*this, pagelayout::placementOptions(*this));
}

bool Window1::Image_fit(int n, int x, int y, int page, int top, int left) {
    pagelayout::PlacementOptions o = pagelayout::placementOptions(*this);
    return pagelayout::frameFits(*this, o, n, x, y, page, top, left);
}

bool Window1::Rect_overlap(int top1, int left1, int bottom1, int right1, int top2, int left2,
                           int bottom2, int right2) {
    return pagelayout::rectOverlap(top1, left1, bottom1, right1, top2, left2, bottom2, right2);
}
