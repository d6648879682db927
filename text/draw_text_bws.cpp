/*
 * Places each line of a text around the anchor (a, b), turns those places by the rotation and
 * works out the corners of the turned block. draw_text runs the whole pass: it sets up the
 * graphics context, refills placed, draws if asked and ends in calc_rect, which fills s_rect and
 * d_rect. inside_poly reads d_rect, so a hit test answers for the last layout, and a changed text
 * or setting counts only after another draw_text call. Passing draw as false renews the layout
 * without painting.
 */
#include "text/draw_text_bws.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QFontMetricsF>
#include <QStringList>

#include "platform/numbers.h"
#include "text/rotated_text.h"

using veluma::whole;

namespace {

// The program's turn constants: close to, but not exactly, a half and a
// quarter turn. Positions depend on them by a unit here and there.
constexpr double kDegToRad = 0.0174532925;
constexpr float kHalfTurn = 3.141579f;
constexpr float kQuarterTurn = 1.5707895f;

const QString kPad = QStringLiteral("    ");

// Keeping empty parts makes the list as long as linecount says and gives an empty text one empty
// line, so lines[0] exists.
QStringList linesOf(const QString& text) {
    return text.split(QChar(13), Qt::KeepEmptyParts);
}

double realWidth(const veluma::Graphics& g, const QString& s) {
    return QFontMetricsF(g.font()).horizontalAdvance(s);
}

int widthOf(const veluma::Graphics& g, const QString& s) {
    return whole(realWidth(g, s));
}

// A point at radius r and angle phi from (cx, cy). A zero radius has no
// angle: the point is the centre itself.
void polar(int cx, int cy, float r, float phi, int32_t& x, int32_t& y) {
    // calc_rect divides by r before calling this, so an empty one-line text arrives with r = 0 and
    // phi = 0/0, a NaN; its bottom corners then fall on the anchor.
    if (r == 0.0f || std::isnan(phi)) {
        x = cx;
        y = cy;
        return;
    }
    x = whole(cx + static_cast<double>(r) * std::cos(static_cast<double>(phi)));
    y = whole(cy + static_cast<double>(r) * std::sin(static_cast<double>(phi)));
}

} // namespace

void draw_textBWS::draw_text_init() {
    bold = false;
    forecolor = QColor(0, 0, 0);
    italic = false;
    justification = 1;
    rotation = 0;
    textfont = QStringLiteral("System");
    textsize = 12;
    underline = false;
    text.clear();
    spacing = 0;
}

int draw_textBWS::linecount(const QString& s) {
    return 1 + static_cast<int>(s.count(QChar(13)));
}

void draw_textBWS::set_graphic(veluma::Graphics& g) const {
    g.Bold = bold;
    g.Italic = italic;
    g.Underline = underline;
    g.ForeColor = forecolor;
    g.TextFont = textfont;
    g.TextSize = textsize;
}

// Three lines of size 12 with spacing 4 give 3 * 12 + 2 * 4 = 44.
int draw_textBWS::textheight() const {
    const int n = linecount(text);
    return n * textsize + (n - 1) * spacing;
}

// Lines count from 1; n = 0 asks for the widest line, and a number out of range gives 0. The
// context keeps this text's font and colour afterwards.
int draw_textBWS::stringwidth(veluma::Graphics& g, int n) {
    set_graphic(g);
    const int count = linecount(text);
    if (n < 0 || n > count) return 0;
    const QStringList lines = linesOf(text);
    if (n > 0) return widthOf(g, lines[n - 1]);
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, widthOf(g, line));
    return widest;
}

void draw_textBWS::draw_text(veluma::Graphics& g, int a, int b, bool draw) {
    set_graphic(g);
    const QFont font = g.font();
    const float theta = static_cast<float>(rotation * kDegToRad);
    const QStringList lines = linesOf(text);
    const int n = static_cast<int>(lines.size());
    const double padWidth = realWidth(g, kPad);

    placed.clear();
    placed.reserve(n);

    // Line 1: the shape's point moves along the turned baseline by half the
    // pad, so the visible characters stay centred on the anchor.
    const float p = static_cast<float>(padWidth / 2.0);
    placed.push_back(
        {lines[0] + kPad, whole(a + p * std::cos(theta)), whole(b + p * std::sin(theta))});

    const int w1 = widthOf(g, lines[0]);
    int wmax = w1;
    for (int k = 2; k <= n; ++k) {
        const int wk = widthOf(g, lines[k - 1]);
        wmax = std::max(wmax, wk);
        int x;
        if (justification == 2)
            x = a;
        else if (justification == 3)
            x = whole(a + (w1 - wk) / 2.0);
        else
            x = whole(a - (w1 - wk) / 2.0);
        int y = b + (k - 1) * (textsize + spacing);
        x = whole(x + padWidth / 2.0);
        if (rotation != 0) {
            // (dx, dy) leads from the line's point to the anchor. A point 3 right of and 4 below
            // the anchor has dx = -3, dy = -4 and r = 5; asin(-0.6) plus a quarter turn is about
            // 0.93, whose cosine 0.6 and sine 0.8 lead back to (3, 4) before theta is added.
            const int dx = a - x, dy = b - y;
            const float r = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            float phi;
            if (dy < 0)
                phi = std::asin(dx / r) + kQuarterTurn + theta;
            else // not below the anchor (no positive pitch): turn its own angle
                phi = static_cast<float>(std::atan2(-dy, -dx)) + theta;
            int32_t tx, ty;
            polar(a, b, r, phi, tx, ty);
            x = tx;
            y = ty;
        }
        placed.push_back({lines[k - 1] + kPad, x, y});
    }

    if (draw) {
        // The engine runs inside paints: it never hands the event loop a turn.
        for (const placed_line& line : placed)
            veluma::drawRotatedText(g, line.text, font, forecolor, line.x, line.y, theta);
    }

    // With a = 100, w1 = 40 and wmax = 60, the left edge is 100 + 10 - 30 = 80 for left-aligned
    // text and 100 - 10 - 30 = 60 for right-aligned text.
    int left;
    if (justification == 2)
        left = whole(a - wmax / 2.0);
    else if (justification == 3)
        left = whole(a - (wmax - w1) / 2.0 - wmax / 2.0);
    else
        left = whole(a + (wmax - w1) / 2.0 - wmax / 2.0);
    calc_rect(left, b - textsize, stringwidth(g, 0), textheight(), w1);
}

// Recovers the anchor from the block, so its cases must mirror those that computed left in
// draw_text: a left-aligned block at x = 80 with w1 = 40 gives ha = 100 again.
void draw_textBWS::calc_rect(int x, int y, int w, int h, int w1) {
    int ha;
    if (justification == 2)
        ha = whole(x + w / 2.0);
    else if (justification == 3)
        ha = whole(x + w - w1 + w1 / 2.0);
    else
        ha = whole(x + w1 / 2.0);
    const int ay = y + textsize;

    s_rect = {0, x, y, x + w, y, x + w, y + h, x, y + h};

    const int T = textheight();
    const int S = textsize;
    const float theta = static_cast<float>(rotation * kDegToRad);
    auto radius = [](int u, int v) {
        return std::sqrt(
            static_cast<float>(static_cast<long long>(u) * u + static_cast<long long>(v) * v));
    };

    const float rTL = radius(ha - x, S);
    polar(ha, ay, rTL, std::asin(std::abs(S) / rTL) + kHalfTurn + theta, d_rect[1], d_rect[2]);
    const float rTR = radius(ha - x - w, S);
    polar(ha, ay, rTR, -std::asin(std::abs(S) / rTR) + theta, d_rect[3], d_rect[4]);
    const float rBR = radius(ha - x - w, T - S);
    polar(ha, ay, rBR, std::asin(std::abs(T - S) / rBR) + theta, d_rect[5], d_rect[6]);
    const float rBL = radius(ha - x, T - S);
    polar(ha, ay, rBL, std::asin(std::abs(ha - x) / rBL) + kQuarterTurn + theta, d_rect[7],
          d_rect[8]);
}

// Even-odd test: each edge crossed to the right of the point flips the answer. The half-open y
// ranges count a shared corner once and skip level edges, which keeps yc - yp from being zero.
bool draw_textBWS::inside_poly(int px, int py) const {
    const int m = static_cast<int>(d_rect.size()) - 1;
    if (m < 3) return false;
    long long xp = d_rect[m - 1], yp = d_rect[m];
    bool inside = false;
    for (int i = 1; i <= 7; i += 2) {
        const long long xc = d_rect[i], yc = d_rect[i + 1];
        if ((yp <= py && py < yc) || (yc <= py && py < yp)) {
            const double edgeX =
                xp + static_cast<double>((xc - xp) * (py - yp)) / static_cast<double>(yc - yp);
            if (px < edgeX) inside = !inside;
        }
        xp = xc;
        yp = yc;
    }
    return inside;
}
