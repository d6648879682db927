// The text engine: line layout and justification, the turned corner polygon,
// the hit test and drawing, with the program's fixed fonts.

#include <cmath>

#include <QDir>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include "platform/numbers.h"
#include "platform/picture.h"
#include "text/draw_text_bws.h"

namespace {

const QChar CR(13);

// A string of exactly the given width in the engine's default font ("System"
// 12 pixels, DejaVu Sans), built from one repeated glyph of a dividing width.
QString ofWidth(veluma::Graphics& g, int width) {
    for (QChar c : QStringLiteral(".0x1l")) {
        const int w = g.StringWidth(QString(c));
        if (w > 0 && width % w == 0) {
            const QString s(width / w, c);
            if (g.StringWidth(s) == width) return s;
        }
    }
    ADD_FAILURE() << "no string of width " << width;
    return {};
}

struct Fixture {
    veluma::Picture pic{400, 300};
    draw_textBWS d;
    Fixture() { d.draw_text_init(); }
    veluma::Graphics& g() { return pic.graphics(); }
    int padHalf() { return veluma::whole(QFontMetricsF(g().font()).horizontalAdvance("    ") / 2); }
};

std::array<int32_t, 9> rect(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return {0, x1, y1, x2, y2, x3, y3, x4, y4};
}

void expectNear(const std::array<int32_t, 9>& got, const std::array<double, 9>& want,
                const char* label) {
    for (int i = 1; i <= 8; ++i)
        EXPECT_LT(std::abs(got[i] - want[i]), 1.001)
            << label << " index " << i << ": " << got[i] << " vs " << want[i];
}

} // namespace

// Two lines of widths 20 and 40 at (100, 50), size 12: where line 2 goes and
// what block each justification makes. Codes 0 and 4 lay out as left.
TEST(TextEngine, JustificationOfTheWorkedExample) {
    struct Row {
        int justification;
        int line2Centre;
        std::array<int32_t, 9> block;
    };
    const Row rows[] = {
        {1, 110, rect(90, 38, 130, 38, 130, 62, 90, 62)},
        {0, 110, rect(90, 38, 130, 38, 130, 62, 90, 62)},
        {4, 110, rect(90, 38, 130, 38, 130, 62, 90, 62)},
        {3, 90, rect(70, 38, 110, 38, 110, 62, 70, 62)},
        {2, 100, rect(80, 38, 120, 38, 120, 62, 80, 62)},
    };
    for (const Row& row : rows) {
        Fixture f;
        f.d.text = ofWidth(f.g(), 20) + CR + ofWidth(f.g(), 40);
        f.d.justification = row.justification;
        f.d.draw_text(f.g(), 100, 50, false);
        EXPECT_EQ(f.d.s_rect, row.block) << "justification " << row.justification;
        // At no rotation the turned corners are the plain ones, but for truncation.
        std::array<double, 9> plain{};
        for (int i = 1; i <= 8; ++i)
            plain[i] = row.block[i];
        expectNear(f.d.d_rect, plain, "no rotation");
        ASSERT_EQ(f.d.placed.size(), 2u);
        // Line 1 is centred on the anchor; its shape point trails by half the pad.
        EXPECT_EQ(f.d.placed[0].x, 100 + f.padHalf());
        EXPECT_EQ(f.d.placed[0].y, 50);
        EXPECT_EQ(f.d.placed[1].x, row.line2Centre + f.padHalf());
        EXPECT_EQ(f.d.placed[1].y, 62);
        EXPECT_TRUE(f.d.placed[1].text.endsWith("    "));
    }
}

TEST(TextEngine, WorkedExampleAtNinetyDegrees) {
    Fixture f;
    f.d.text = ofWidth(f.g(), 20) + CR + ofWidth(f.g(), 40);
    f.d.rotation = 90;
    f.d.draw_text(f.g(), 100, 50, false);
    expectNear(f.d.d_rect, {0, 112, 40, 112, 80, 88, 80, 88, 40}, "90");
    // The second line lies to the left of the first, turned about the anchor.
    EXPECT_NEAR(f.d.placed[1].x, 100 - 12, 1);
    EXPECT_NEAR(f.d.placed[1].y, 50 + 10 + f.padHalf(), 1);
}

// The turned corners are the plain block's corners turned about the anchor
// by the angle, to within the one unit that truncation costs.
TEST(TextEngine, CornerPolygonsAtQuarterTurnsAndAFreeAngle) {
    for (int justification : {1, 2, 3}) {
        for (double angle : {0.0, 90.0, 180.0, 270.0, 33.0, -60.0, 405.0}) {
            Fixture f;
            f.d.text = ofWidth(f.g(), 20) + CR + ofWidth(f.g(), 40) + CR + ofWidth(f.g(), 12);
            f.d.justification = justification;
            f.d.rotation = static_cast<float>(angle);
            f.d.draw_text(f.g(), 200, 150, false);
            const double t = angle * 0.0174532925;
            std::array<double, 9> want{};
            for (int i = 1; i <= 7; i += 2) {
                const double ox = f.d.s_rect[i] - 200, oy = f.d.s_rect[i + 1] - 150;
                want[i] = 200 + ox * std::cos(t) - oy * std::sin(t);
                want[i + 1] = 150 + ox * std::sin(t) + oy * std::cos(t);
            }
            const std::string label = "justification " + std::to_string(justification) + " angle " +
                                      std::to_string(angle);
            expectNear(f.d.d_rect, want, label.c_str());
            // Lines from 2 on turn about the anchor as the block does.
            const double ox = 200 +
                              (justification == 2   ? 0
                               : justification == 3 ? 4
                                                    : -4) +
                              f.padHalf() - 200;
            const double oy = 24;
            EXPECT_NEAR(f.d.placed[2].x, 200 + ox * std::cos(t) - oy * std::sin(t), 1.5) << label;
            EXPECT_NEAR(f.d.placed[2].y, 150 + ox * std::sin(t) + oy * std::cos(t), 1.5) << label;
        }
    }
}

TEST(TextEngine, InsidePolyOfThePlainBlock) {
    draw_textBWS d;
    d.d_rect = rect(90, 38, 130, 38, 130, 62, 90, 62);
    EXPECT_TRUE(d.inside_poly(90, 50));   // left edge counts
    EXPECT_TRUE(d.inside_poly(100, 38));  // top edge counts
    EXPECT_FALSE(d.inside_poly(130, 50)); // right edge does not
    EXPECT_FALSE(d.inside_poly(100, 62)); // bottom edge does not
    EXPECT_FALSE(d.inside_poly(89, 50));
}

TEST(TextEngine, HitTestOfATurnedText) {
    Fixture f;
    f.d.text = ofWidth(f.g(), 40) + CR + ofWidth(f.g(), 40);
    f.d.rotation = 45;
    f.d.draw_text(f.g(), 200, 150, false);
    // The block runs 180..220 by 138..162 before the turn; its centre
    // (200, 150 + 0) sits on the anchor line, 12 below the top.
    auto turned = [](double ox, double oy) {
        const double t = 45 * 0.0174532925;
        return QPoint(veluma::whole(200 + ox * std::cos(t) - oy * std::sin(t)),
                      veluma::whole(150 + ox * std::sin(t) + oy * std::cos(t)));
    };
    for (QPoint p : {turned(0, 0), turned(-18, -10), turned(18, 10), turned(15, -10)})
        EXPECT_TRUE(f.d.inside_poly(p.x(), p.y())) << p.x() << "," << p.y();
    // Corners of the unturned block lie outside the turned one, as do points past its ends.
    for (QPoint p :
         {QPoint(180, 138), QPoint(220, 162), turned(25, 0), turned(0, -15), turned(0, 15)})
        EXPECT_FALSE(f.d.inside_poly(p.x(), p.y())) << p.x() << "," << p.y();
}

TEST(TextEngine, LineCountsAndWidths) {
    EXPECT_EQ(draw_textBWS::linecount(""), 1);
    EXPECT_EQ(draw_textBWS::linecount(QString("a") + CR + "b" + CR), 3);
    EXPECT_EQ(draw_textBWS::linecount("a\nb"), 1); // a line feed does not break a line

    Fixture f;
    f.d.text = ofWidth(f.g(), 12) + CR + ofWidth(f.g(), 40) + CR + ofWidth(f.g(), 20);
    EXPECT_EQ(f.d.stringwidth(f.g(), 0), 40);
    EXPECT_EQ(f.d.stringwidth(f.g(), 3), 20);
    EXPECT_EQ(f.d.stringwidth(f.g(), 4), 0);
    EXPECT_EQ(f.d.stringwidth(f.g(), -1), 0);
    EXPECT_EQ(f.d.textheight(), 36);
    f.d.spacing = 3;
    EXPECT_EQ(f.d.textheight(), 42);
}

TEST(TextEngine, EmptyTextAndTrailingReturn) {
    Fixture f;
    f.d.text = "";
    f.d.draw_text(f.g(), 100, 50, true);
    EXPECT_EQ(f.d.s_rect, rect(100, 38, 100, 38, 100, 50, 100, 50));
    // Zero radii stay on the anchor; the others are off by truncation at most.
    expectNear(f.d.d_rect, {0, 100, 38, 100, 38, 100, 50, 100, 50}, "empty");
    EXPECT_EQ(f.d.d_rect[7], 100);
    EXPECT_EQ(f.d.d_rect[8], 50);

    f.d.text = ofWidth(f.g(), 20) + CR;
    f.d.draw_text(f.g(), 100, 50, false);
    EXPECT_EQ(f.d.s_rect, rect(90, 38, 110, 38, 110, 62, 90, 62));
    f.d.rotation = 30; // the empty second line on the anchor's vertical still turns
    f.d.draw_text(f.g(), 100, 50, false);
    EXPECT_EQ(f.d.placed.size(), 2u);
}

TEST(TextEngine, DrawFalseOnlySetsTheGraphicsContext) {
    Fixture f;
    const QImage before = f.pic.image().copy();
    f.d.text = "Hello";
    f.d.textfont = "Helvetica";
    f.d.textsize = 20;
    f.d.forecolor = QColor(10, 20, 30);
    f.d.draw_text(f.g(), 100, 100, false);
    EXPECT_EQ(f.pic.image(), before);
    EXPECT_EQ(f.g().TextFont, "Helvetica");
    EXPECT_EQ(f.g().TextSize, 20);
    EXPECT_EQ(f.g().ForeColor, QColor(10, 20, 30));
    f.d.draw_text(f.g(), 100, 100, true);
    EXPECT_NE(f.pic.image(), before);
}

// Drawn text lies inside its own outline at any angle (no descenders here,
// since the block ends at the last baseline).
TEST(TextEngine, DrawnTextLiesInsideItsOutline) {
    veluma::Picture sheet(720, 260);
    const double angles[] = {0, 45, 90};
    for (int n = 0; n < 3; ++n) {
        veluma::Picture pic(240, 260);
        draw_textBWS d;
        d.draw_text_init();
        d.text = QString("Page TEXT") + CR + "HIT" + CR + "Rotated block";
        d.textfont = "Helvetica";
        d.textsize = 24;
        d.justification = 2;
        d.rotation = static_cast<float>(angles[n]);
        d.forecolor = QColor(0, 0, 160);
        d.draw_text(pic.graphics(), 120, 90, true);
        int ink = 0, inside = 0;
        for (int y = 0; y < pic.Height(); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(pic.image().constScanLine(y));
            for (int x = 0; x < pic.Width(); ++x) {
                if (qBlue(row[x]) > 100 && qRed(row[x]) < 100) {
                    ++ink;
                    // A pixel is inside when any of its corners or centre is.
                    if (d.inside_poly(x, y) || d.inside_poly(x + 1, y + 1) ||
                        d.inside_poly(x + 1, y) || d.inside_poly(x, y + 1))
                        ++inside;
                }
            }
        }
        EXPECT_GT(ink, 200) << angles[n];
        EXPECT_GE(inside, ink * 97 / 100) << angles[n] << ": " << inside << " of " << ink;
        veluma::Graphics& g = pic.graphics();
        g.ForeColor = QColor(255, 0, 0);
        g.DrawPolygon({d.d_rect[1], d.d_rect[2], d.d_rect[3], d.d_rect[4], d.d_rect[5], d.d_rect[6],
                       d.d_rect[7], d.d_rect[8]});
        g.FillRect(119, 89, 3, 3); // the anchor
        sheet.graphics().DrawPicture(pic, n * 240, 0);
    }
    const QByteArray out = qgetenv("VELUMA_TEXT_PNG");
    if (!out.isEmpty()) sheet.image().save(QString::fromLocal8Bit(out));
}
