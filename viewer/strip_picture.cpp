/*
 * Paints the whole strip into one offscreen picture, from the background up to the grade dots.
 * composeStrip lays the panel, has the visible previews decoded as a group, then hands each to
 * drawCell. Unmasked previews go through a small store of turned and scaled pictures, so a redraw
 * with the same previews and sizes mostly copies finished cells. That store is static and outlives
 * each call.
 */
#include "viewer/strip_picture.h"

#include <utility>
#include <vector>

#include "platform/quarter_turns.h"
#include "viewer/round_rect.h"
#include "viewer/strip_layout.h"

namespace veluma {

namespace {
const QColor kBackground(175, 175, 175);
const QColor kPanel(84, 84, 84);
const QColor kShadowOuter(65, 65, 65);
const QColor kShadowMiddle(43, 43, 43);
const QColor kShadowInner(29, 29, 29);
const QColor kCurrentFrame(225, 232, 87);
const QColor kGradeDot[4] = {QColor(), QColor(0, 255, 0), QColor(255, 255, 0), QColor(255, 0, 0)};

// The previews as their cells show them, turned and scaled, kept so that
// redrawing the strip, as every step to the next image does, scales none of
// them again. A preview is known by its contents' key, which changes when the
// preview is changed or replaced. Used on the window thread only.
struct CellKey {
    qint64 contents;
    int turns;
    QSize size;
    qreal ratio;
    // Every member takes part in the comparison, so a new rotation, cell size or pixel ratio makes
    // a new entry instead of showing a stale one.
    bool operator==(const CellKey&) const = default;
};
constexpr std::size_t kMostCells = 96;
std::vector<std::pair<CellKey, Picture>>& cellPictures() {
    static std::vector<std::pair<CellKey, Picture>> cells;
    return cells;
}

// The cell's picture of the preview, scaled now unless it is kept.
const Picture& cellPicture(const Picture& preview, const CellKey& key) {
    auto& cells = cellPictures();
    for (const auto& [k, picture] : cells)
        if (k == key) return picture;
    // A full store is emptied as a whole, so entries for replaced previews do not pile up; the
    // visible cells are scaled again as they are drawn.
    if (cells.size() >= kMostCells) cells.clear();
    const Picture turned = veluma::turned(preview, key.turns);
    Picture cell(key.size.width(), key.size.height(), key.ratio);
    cell.graphics().DrawPicture(turned, 0, 0, key.size.width(), key.size.height(), 0, 0,
                                turned.Width(), turned.Height());
    cells.emplace_back(key, std::move(cell));
    return cells.back().second;
}

void drawCell(Picture& strip, const StripLayout& layout, int k, const Picture& preview,
              int rotation, int grade, bool current) {
    const int turns = clockwiseTurns(rotation);
    // The size is turned before fitting because a quarter turn swaps the sides: a 300 x 200
    // preview must be fitted as 200 x 300.
    const QSize shownSize = turnedSize(QSize(preview.Width(), preview.Height()), turns);
    const QRect r = cellPictureRect(layout, k, shownSize.width(), shownSize.height());
    if (r.isEmpty()) return;
    Graphics& g = strip.graphics();
    // The three shadow layers go from the outermost inward and the picture comes last, so only a
    // thin rim of each stays visible at the right and bottom.
    g.ForeColor = kShadowOuter;
    g.FillRect(r.x() + 2, r.y() + 3, r.width(), r.height());
    g.ForeColor = kShadowMiddle;
    g.FillRect(r.x() + 1, r.y() + 2, r.width(), r.height());
    g.ForeColor = kShadowInner;
    g.FillRect(r.x() + 1, r.y() + 1, r.width(), r.height());
    // Masked previews bypass the store and are turned and scaled on every draw.
    if (preview.hasMask()) {
        const Picture turned = veluma::turned(preview, turns);
        g.DrawPicture(turned, r.x(), r.y(), r.width(), r.height(), 0, 0, turned.Width(),
                      turned.Height());
    } else {
        const CellKey key{preview.image().cacheKey(), turns, r.size(), strip.Ratio()};
        g.DrawPicture(cellPicture(preview, key), r.x(), r.y());
    }
    if (current) frameRoundRect(strip, kCurrentFrame, r.x(), r.y(), r.width(), r.height(), 4, 4, 3);
    // The range test also guards the index into kGradeDot; any other grade draws no dot.
    if (grade >= GradeA && grade <= GradeC) {
        g.ForeColor = kGradeDot[grade];
        g.FillOval(r.x(), r.y(), 8, 8);
    }
}
} // namespace

Picture composeStrip(const ImageSetState& images, const StripRequest& req) {
    Picture strip(req.width, req.height, req.ratio);
    if (strip.isNull()) return strip;
    const StripLayout layout = stripLayout(req.large, req.height);
    Graphics& g = strip.graphics();
    g.PenWidth = g.PenHeight = 1;
    g.ForeColor = kBackground;
    g.FillRect(0, 0, req.width, req.height);
    g.ForeColor = kPanel;
    // The square fill starts 20 units in, so the rounded fill that follows leaves background
    // showing only at the left corners; the right corners are already panel coloured.
    g.FillRect(20, 0, req.width - 20, req.height);
    fillRoundRect(strip, kPanel, 0, 0, req.width, req.height, 9, 9);

    if (!images.image_ready) return strip;
    std::vector<const HeldPreview*> shown;
    // A first pass only collects the previews so that they can be decoded together before any cell
    // is drawn. Cell k shows image first + k - 1, and numbers outside 1 to I_count leave their
    // cell empty.
    for (int k = 1; k <= layout.cells; ++k) {
        const int n = req.first + k - 1;
        if (n >= 1 && n <= images.I_count) shown.push_back(images.Thumb_buff[n].get());
    }
    decodeTogether(shown);
    for (int k = 1; k <= layout.cells; ++k) {
        const int n = req.first + k - 1;
        if (n < 1 || n > images.I_count) continue;
        const auto& preview = images.Thumb_buff[n];
        if (!preview || preview->isNull()) continue;
        drawCell(strip, layout, k, preview->picture(), images.image_rotation[n],
                 images.thumb_grade[n], n == req.current);
    }
    return strip;
}

} // namespace veluma
