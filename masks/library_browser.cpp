// The Image Adjust window's library browsers: the two-column grid of a
// library's thumbnails, the press that chooses a mask or overlay, and the
// handlers of the browser canvases, their scroll bars and the previews.

#include <QPainter>
#include <QScrollBar>

#include "mainwindow/window1.h"
#include "masks/image_adjust_window.h"
#include "masks/preview_composer.h"
#include "platform/event_loop.h"

using namespace veluma;
using namespace veluma::masks;

namespace {

struct BrowserSide {
    Canvas* canvas;
    QScrollBar* bar;
    const FixedArray<std::shared_ptr<Picture>, 2048>& thumbs;
    int count;
    bool mask;
};

BrowserSide sideOf(options& o, const QString& kind) {
    Window1& w = Window1::instance();
    if (kind == QLatin1String("MASK"))
        return {o.mask_scroll, o.mask_bar, w.mask_buff, w.mask_count, true};
    return {o.overlay_scroll, o.overlay_bar, w.overlay_buff, w.overlay_count, false};
}

// A mask thumbnail enters its cell through a copy whose mask is the thumbnail
// itself, so its light parts let the grey ground show through.
Picture maskCell(const Picture& thumb) {
    Picture cell(thumb.Width(), thumb.Height());
    fillGrey(cell);
    const Picture colours(thumb.image().convertToFormat(QImage::Format_RGB32));
    cell.graphics().DrawPicture(colours, 0, 0);
    cell.Mask().graphics().DrawPicture(colours, 0, 0);
    return cell;
}

// The selection mark: a rounded rectangle 66 x 50 with a 3-pixel pen in
// yellow-green, drawn straight onto the canvas.
void drawMark(Canvas* cv, int left, int top) {
    cv->graphics(); // makes sure the backing picture has the canvas's size
    {
        QPainter p(&cv->backing().image());
        QPen pen(QColor(225, 232, 87));
        pen.setWidth(3);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The pen lies inside the 66 x 50 box, as the old pen did.
        p.drawRoundedRect(QRectF(left + 1.5, top + 1.5, kCellWidth - 3, kCellHeight - 3), 2, 2);
    }
    cv->update();
}

} // namespace

void options::scroll(const QString& kind) {
    BrowserSide side = sideOf(*this, kind);
    Canvas* cv = side.canvas;
    const int W = cv->width(), H = cv->height();
    Picture grid(W, H);
    fillGrey(grid);
    side.bar->setMaximum(browserMaximum(side.count, H));
    const int cells = browserCells(H);
    for (int i = 1; i <= cells; ++i) {
        const int k = side.bar->value() + i - 1;
        if (side.count >= 1 && k >= 1 && k <= side.count && side.thumbs[k]) {
            const Picture& thumb = *side.thumbs[k];
            const Placement p = browserCellPlacement(i, thumb.Width(), thumb.Height());
            const Picture cell = side.mask ? maskCell(thumb) : thumb;
            grid.graphics().DrawPicture(cell, p.x, p.y, p.width, p.height, 0, 0, thumb.Width(),
                                        thumb.Height());
        }
        if (!side.mask) cv->graphics().DrawPicture(grid, 0, 0);
        handBack();
    }
    cv->graphics().DrawPicture(grid, 0, 0);
}

void options::scroll_down(Canvas* cv, const QString& kind, int x, int y) {
    scroll(kind);
    BrowserSide side = sideOf(*this, kind);
    const BrowserHit hit = browserHit(x, y, side.bar->value());
    int k = hit.index;
    int& select = side.mask ? mask_select : overlay_select;
    int& rotation = side.mask ? mask_rotation : overlay_rotation;
    if (k > side.count) {
        select = 0;
        k = 0;
    } else {
        drawMark(cv, hit.markLeft, hit.markTop);
    }
    if (k != 0) {
        rotation = 0;
        select = k;
    }
    call_options(9);
}

void options::mask_scroll_Paint(Graphics&) {
    if (Window1::instance().mask_loaded) scroll(QStringLiteral("MASK"));
}

void options::overlay_scroll_Paint(Graphics&) {
    if (Window1::instance().overlay_loaded) scroll(QStringLiteral("OVERLAY"));
}

bool options::mask_scroll_MouseDown(int x, int y) {
    scroll_down(mask_scroll, QStringLiteral("MASK"), x, y);
    if (mask_select != 0) mask_draw();
    return false;
}

bool options::overlay_scroll_MouseDown(int x, int y) {
    scroll_down(overlay_scroll, QStringLiteral("OVERLAY"), x, y);
    if (overlay_select != 0) overlay_draw();
    return false;
}

bool options::mask_scroll_MouseWheel(int, int, int, int deltaY) {
    mask_bar->setValue(mask_bar->value() + deltaY);
    return false;
}

bool options::overlay_scroll_MouseWheel(int, int, int, int deltaY) {
    overlay_bar->setValue(overlay_bar->value() + deltaY);
    return false;
}

void options::mask_bar_Open() {
    mask_bar->setMinimum(1);
    mask_bar->setValue(1);
    mask_bar->setVisible(true);
    mask_bar->setEnabled(true);
    mask_bar->setPageStep(browserCells(mask_scroll->height()));
    mask_bar->setSingleStep(2);
}

void options::overlay_bar_Open() {
    overlay_bar->setMinimum(1);
    overlay_bar->setValue(1);
    overlay_bar->setVisible(true);
    overlay_bar->setEnabled(true);
    overlay_bar->setPageStep(browserCells(overlay_scroll->height()));
    overlay_bar->setSingleStep(2);
}

void options::mask_bar_ValueChanged() {
    Window1& w = Window1::instance();
    if (!w.mask_loaded) w.mask_load2();
    scroll(QStringLiteral("MASK"));
}

void options::overlay_bar_ValueChanged() {
    Window1& w = Window1::instance();
    if (!w.overlay_loaded) w.overlay_load2();
    scroll(QStringLiteral("OVERLAY"));
}

void options::mask_can_Paint(Graphics&) {
    mask_draw();
}

void options::overlay_can_Paint(Graphics&) {
    overlay_draw();
}
