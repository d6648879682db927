/*
 * Builds a view's content in layers: the panel, then the fitted picture, then the loading badge,
 * last so that it stays on top. composeFitted makes a new frame and passes it to drawFitted, which
 * also serves callers that bring their own target. drawFitted gets its positions from fitPicture
 * and badgePlace, which are plain arithmetic, and its panel from a small cache that its callers
 * share behind a mutex.
 */
#include "viewer/fitted_drawing.h"

#include <cmath>
#include <deque>
#include <mutex>

#include "platform/numbers.h"
#include "viewer/round_rect.h"

namespace veluma {

namespace {
const QColor kGround(225, 225, 225);
const QColor kPanel(46, 46, 46);

// The drawn length of a side: length x (limit / limiting length), multiplied
// before dividing so an exact fit stays exact.
int scaledSide(int length, int limit, int limitingLength) {
    // The product is a double, so two large sides cannot overflow int and the fraction survives
    // until whole().
    return whole(static_cast<double>(length) * limit / limitingLength);
}

Picture badge(int loadIndex, int loadTotal, qreal ratio) {
    Picture b(kBadgeWidth, kBadgeHeight, ratio);
    Graphics& g = b.graphics();
    g.ForeColor = QColor(0, 0, 0);
    g.FillRect(0, 0, kBadgeWidth, kBadgeHeight);
    frameRoundRect(b, Qt::white, 0, 0, kBadgeWidth, kBadgeHeight, 12, 12, 2);
    g.ForeColor = Qt::white;
    g.TextFont = QStringLiteral("System");
    g.TextSize = 12;
    const QString text = badgeText(loadIndex, loadTotal);
    g.DrawString(text, whole(kBadgeWidth / 2.0 - g.StringWidth(text) / 2.0),
                 kBadgeHeight / 2 + 12 / 2 - 2);
    // White in the mask hides the badge and darker values show it, so the corners outside the
    // rounded shape vanish while the inside, at 40 of 255, stays slightly see-through.
    Picture& mask = b.Mask();
    mask.graphics().ForeColor = QColor(255, 255, 255);
    mask.graphics().FillRect(0, 0, kBadgeWidth, kBadgeHeight);
    fillRoundRect(mask, QColor(40, 40, 40), 0, 0, kBadgeWidth, kBadgeHeight, 15, 15);
    return b;
}
} // namespace

FitPlacement fitPicture(int pw, int ph, int cw, int ch) {
    FitPlacement f;
    if (pw <= 0 || ph <= 0) return f;
    const int aw = cw - 16, ah = ch - 16;
    const double rw = static_cast<double>(aw) / pw;
    const double rh = static_cast<double>(ah) / ph;
    if (rw < rh) {
        f.scale = rw;
        // The limiting side takes the available length itself, so rounding cannot move it off the
        // margin. A 400 x 200 picture in a 216 x 216 canvas has rw 0.5 and rh 1: w is 200, h is
        // 100, x is 8 and y is 8 + 50 = 58.
        f.w = aw;
        f.h = scaledSide(ph, aw, pw);
        f.x = 8;
        f.y = 8 + static_cast<int>(std::floor((ah - rw * ph) / 2));
    } else {
        f.scale = rh;
        f.w = scaledSide(pw, ah, ph);
        f.h = ah;
        f.y = 8;
        f.x = 8 + static_cast<int>(std::floor((aw - rh * pw) / 2));
    }
    return f;
}

QString badgeText(int loadIndex, int loadTotal) {
    return QStringLiteral("Loading ") + Str(static_cast<long long>(loadIndex)) +
           QStringLiteral(" of ") + Str(static_cast<long long>(loadTotal));
}

QPoint badgePlace(int cw, int ch) {
    return QPoint(whole(cw / 2.0 - kBadgeWidth / 2.0), whole(ch / 5.0 - kBadgeHeight / 2.0));
}

Picture composePanel(int cw, int ch, qreal ratio) {
    Picture frame(cw, ch, ratio);
    Graphics& g = frame.graphics();
    g.ForeColor = kGround;
    g.FillRect(0, 0, cw, ch);
    fillRoundRect(frame, kPanel, 0, 0, cw, ch, 9, 9);
    // Repaints the bottom 20 rows in full, which squares the lower corners again.
    g.ForeColor = kPanel;
    g.FillRect(0, ch - 20, cw, 20);
    return frame;
}

namespace {
// The panels drawn last, by size and pixel ratio: a view lays the same panel
// under every picture it shows, so it is made once for each size of the views.
Picture panelOf(int cw, int ch, qreal ratio) {
    struct Kept {
        int w, h;
        qreal ratio;
        Picture panel;
    };
    static std::mutex mutex;
    static std::deque<Kept> kept;
    const std::lock_guard<std::mutex> lock(mutex);
    for (const Kept& k : kept)
        if (k.w == cw && k.h == ch && k.ratio == ratio) return k.panel;
    kept.push_front({cw, ch, ratio, composePanel(cw, ch, ratio)});
    // Keeps two panels, newest first. A hit does not move its entry forward, so a third size drops
    // the panel made earliest, even if it was the last one used.
    if (kept.size() > 2) kept.pop_back();
    return kept.front().panel;
}
} // namespace

void drawFitted(Picture& target, const Picture& picture, int cw, int ch, bool noBadge,
                int loadIndex, int loadTotal) {
    const qreal ratio = target.Ratio();
    Graphics& g = target.graphics();
    g.DrawPicture(panelOf(cw, ch, ratio), 0, 0);
    const FitPlacement f = fitPicture(picture.Width(), picture.Height(), cw, ch);
    g.DrawPicture(picture, f.x, f.y, f.w, f.h, 0, 0, picture.Width(), picture.Height());
    if (!noBadge) {
        const QPoint at = badgePlace(cw, ch);
        g.DrawPicture(badge(loadIndex, loadTotal, ratio), at.x(), at.y());
    }
}

Picture composeFitted(const Picture& picture, int cw, int ch, bool noBadge, int loadIndex,
                      int loadTotal, qreal ratio) {
    Picture frame(cw, ch, ratio);
    drawFitted(frame, picture, cw, ch, noBadge, loadIndex, loadTotal);
    return frame;
}

} // namespace veluma
