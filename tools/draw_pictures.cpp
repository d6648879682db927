// Draws the application's built-in artwork (button faces, button strips,
// masks, icons, the maker's logo and two sample photographs) and writes each
// picture as <name>.png into the folder given on the command line; the tool
// buttons' faces and masks also as <name>@2x.png, at twice the pixels, for
// a dense display.
//
//   draw_pictures <output folder>
//
// The pictures are compiled into the program through app/resources.qrc; run
// this tool again and copy its output to app/resources/ after changing it.

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include "aperture.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <tuple>
#include <vector>

namespace {

// ---------------------------------------------------------------- basics

QFont uiFont(int pixelSize, bool bold = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    // A size in pixels rather than points keeps the labels independent of the screen's resolution
    // setting, so they fit their fixed button sizes.
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// Device pixels a unit of the pictures being drawn: 2 for the twins of the
// tool buttons that a dense display shows.
int g_density = 1;

// Makes an opaque picture of size units. At density 2 an 80 x 16 button gets 160 x 32 pixels, and
// the ratio set on it lets painters go on drawing in 80 x 16 units. RGB32 holds no transparency,
// so fill is what shows wherever nothing is drawn.
QImage canvas(QSize size, QColor fill) {
    QImage img(size * g_density, QImage::Format_RGB32);
    img.setDevicePixelRatio(g_density);
    img.fill(fill);
    return img;
}

// Render hints belong to one painter, so this has to be called again for each new painter.
void smooth(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// Vertical two-colour gradient across a rectangle.
QLinearGradient vertical(const QRectF& r, QColor top, QColor bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

// The colours of one look of a button face.
struct Face {
    // top and bottom are the ends of the gradient, border is the outline, and ink colours the
    // label or glyph on the face.
    QColor top, bottom, border, ink;
};

const Face kNormal{QColor(0xf6, 0xf6, 0xf6), QColor(0xc8, 0xc8, 0xcc), QColor(0x70, 0x70, 0x78),
                   QColor(0x20, 0x20, 0x24)};
// The gradient runs from dark to lighter, the reverse of kNormal, which makes the face look
// sunken.
const Face kPressed{QColor(0x8c, 0x8e, 0x96), QColor(0xa8, 0xaa, 0xb2), QColor(0x40, 0x40, 0x48),
                    QColor(0x10, 0x10, 0x14)};
const Face kDimmed{QColor(0xf0, 0xf0, 0xf0), QColor(0xe0, 0xe0, 0xe2), QColor(0xb0, 0xb0, 0xb4),
                   QColor(0xa8, 0xa8, 0xac)};
const Face kYellow{QColor(0xff, 0xf2, 0x90), QColor(0xf0, 0xc8, 0x20), QColor(0x90, 0x70, 0x10),
                   QColor(0x30, 0x24, 0x00)};
// bevelIcon takes this for the chosen state; those pictures have names ending in b.
const Face kChosen{QColor(0x5a, 0x96, 0xe6), QColor(0x2a, 0x62, 0xb8), QColor(0x1c, 0x3c, 0x78),
                   QColor(0xff, 0xff, 0xff)};
const Face kPlainIcon{QColor(0xfa, 0xfa, 0xfa), QColor(0xe4, 0xe4, 0xe8), QColor(0x98, 0x98, 0xa0),
                      QColor(0x30, 0x30, 0x38)};

// Shape of a rounded button filling `area`, inset half a pixel so the
// one-pixel border lies on whole pixels.
QPainterPath buttonShape(const QRectF& area, qreal radius) {
    QPainterPath path;
    // For an 80 x 16 area the path runs from 0.5 to 79.5 across, so a pen one unit wide covers 0
    // to 80.
    path.addRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    return path;
}

// Leaves the border pen and the gradient brush set on the painter, so whatever is drawn next has
// to choose its own.
void drawFace(QPainter& p, const QRectF& area, qreal radius, const Face& face) {
    const QPainterPath shape = buttonShape(area, radius);
    p.setPen(QPen(face.border, 1));
    p.setBrush(vertical(area, face.top, face.bottom));
    p.drawPath(shape);
}

void drawLabel(QPainter& p, const QRectF& area, const QString& text, const QFont& font,
               QColor ink) {
    p.setFont(font);
    p.setPen(ink);
    p.drawText(area, Qt::AlignCenter, text);
}

// Filled triangle pointing left (-1) or right (+1), centred on `c`.
void drawTriangle(QPainter& p, QPointF c, qreal size, int direction, QColor ink) {
    const qreal h = size / 2;
    const qreal d = direction * h * 0.9;
    // With size 11 and direction +1, h is 5.5 and d is 4.95: the tip lies 4.95 right of c, the
    // base 4.95 left of it and 11 tall. Direction -1 changes only the sign of d, which mirrors the
    // triangle.
    const QPointF pts[] = {{c.x() + d, c.y()}, {c.x() - d, c.y() - h}, {c.x() - d, c.y() + h}};
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPolygon(pts, 3);
}

// Circular arrow around `c`: three quarters of a circle, open at the top
// right (clockwise) or top left (counter-clockwise), ending in an arrowhead
// at the top that points the way of the turn.
void drawTurnArrow(QPainter& p, QPointF c, qreal radius, bool clockwise, QColor ink, qreal width) {
    // Angles in degrees, counter-clockwise from three o'clock as Qt counts them.
    const qreal endDeg = clockwise ? 60 : 120;
    const qreal spanDeg = clockwise ? -270 : 270;
    // Working back from the end fixes the arrowhead's place. Clockwise the arc starts at 330 and
    // sweeps -270 to 60; counter-clockwise it starts at -150 and sweeps +270 to 120.
    const qreal startDeg = endDeg - spanDeg;
    const QRectF box(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);

    p.setBrush(Qt::NoBrush);
    // A flat cap ends the stroke exactly at the arc's end, so it does not stick out beside the
    // arrowhead that begins there.
    p.setPen(QPen(ink, width, Qt::SolidLine, Qt::FlatCap));
    // Qt takes arc angles in sixteenths of a degree, so a start of 330 is passed as 5280.
    p.drawArc(box, int(startDeg * 16), int(spanDeg * 16));

    const qreal end = endDeg * std::numbers::pi / 180;
    // The sine is subtracted because the angle counts counter-clockwise while y grows downwards on
    // the picture.
    const QPointF tip0(c.x() + radius * std::cos(end), c.y() - radius * std::sin(end));
    QPointF dir(-std::sin(end), -std::cos(end)); // counter-clockwise tangent on screen
    if (clockwise) dir = -dir;
    const QPointF normal(-dir.y(), dir.x());
    // The head scales with the line: for a width of 1.4, head is 2.66, so the base is 5.32 wide
    // and the point lies about 2.9 beyond the arc's end.
    const qreal head = width * 1.9;
    const QPointF pts[] = {tip0 + dir * head * 1.1, tip0 + normal * head, tip0 - normal * head};
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPolygon(pts, 3);
}

// Grey picture: black inside `shape`, white outside, grey on its edge.
QImage maskOf(QSize size, const std::function<void(QPainter&)>& shape) {
    QImage img = canvas(size, Qt::white);
    {
        // The inner block ends the painter before the picture is converted, so the drawing is
        // complete by then.
        QPainter p(&img);
        smooth(p);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        shape(p);
    }
    return img.convertToFormat(QImage::Format_Grayscale8);
}

// ---------------------------------------------------------------- tool buttons

// Small glyphs drawn at the left end of the tool buttons.
enum class ToolGlyph { Remove, Image, Text, TurnCCW, TurnCW };

// Each case sets up the pen, and the brush where its shapes need one, because the painter arrives
// with the settings drawFace left behind. The glyphs are laid out in units around c and have to
// stay within a button 16 units high.
void drawToolGlyph(QPainter& p, ToolGlyph glyph, QPointF c, QColor ink) {
    switch (glyph) {
    case ToolGlyph::Remove: {
        p.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap));
        const qreal r = 3.2;
        p.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
        p.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
        break;
    }
    case ToolGlyph::Image: {
        // A framed landscape: a rectangle with a hill and a sun.
        const QRectF frame(c.x() - 5, c.y() - 4, 10, 8);
        p.setPen(QPen(ink, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(frame);
        // Foot, peak, shoulder and right corner of the hill, all measured from the frame so that
        // it stays inside it.
        const QPointF hill[] = {{frame.left() + 1, frame.bottom()},
                                {frame.left() + 4, frame.top() + 3},
                                {frame.left() + 7, frame.bottom() - 2},
                                {frame.right(), frame.bottom()}};
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPolygon(hill, 4);
        p.drawEllipse(QPointF(frame.right() - 2.5, frame.top() + 2.5), 1.2, 1.2);
        break;
    }
    case ToolGlyph::Text:
        drawLabel(p, QRectF(c.x() - 6, c.y() - 7, 12, 14), QStringLiteral("T"), uiFont(12, true),
                  ink);
        break;
    case ToolGlyph::TurnCCW:
        drawTurnArrow(p, c, 4, false, ink, 1.4);
        break;
    case ToolGlyph::TurnCW:
        drawTurnArrow(p, c, 4, true, ink, 1.4);
        break;
    }
}

// Shared by toolButton and toolMask. With different radii the mask would cut into the border or
// let the filled corners show.
constexpr qreal kToolRadius = 7;

QImage toolButton(QSize size, const QString& label, ToolGlyph glyph, bool glyphRight,
                  const Face& face) {
    // Fill the corners with the border colour so an antialiased mask edge
    // blends into the border rather than into a foreign colour.
    QImage img = canvas(size, face.border);
    QPainter p(&img);
    smooth(p);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    drawFace(p, area, kToolRadius, face);

    // The glyph's centre is 14 units from its end, and the label gets what remains. On an 80-wide
    // button with the glyph at the left the label spans 22 to 74; on an 86-wide one with the glyph
    // at the right it spans 6 to 64.
    const qreal glyphX = glyphRight ? size.width() - 14 : 14;
    drawToolGlyph(p, glyph, QPointF(glyphX, size.height() / 2.0), face.ink);
    const QRectF textArea = glyphRight ? area.adjusted(6, 0, -22, 0) : area.adjusted(22, 0, -6, 0);
    drawLabel(p, textArea, label, uiFont(11, true), face.ink);
    return img;
}

QImage toolMask(QSize size) {
    return maskOf(size, [size](QPainter& p) {
        // maskOf sets no pen, so this fills the path itself, up to the middle of the border that
        // drawFace strokes along the same path.
        p.drawPath(buttonShape(QRectF(QPointF(0, 0), QSizeF(size)), kToolRadius));
    });
}

// ---------------------------------------------------------------- strips

constexpr int kStripHeight = 23;
// Also the ground of the separate Skip buttons, so they match the strips.
const QColor kStripBack(0x5a, 0x5c, 0x64);

using CellPainter = std::function<void(QPainter&, const QRectF& cell, QColor ink)>;

// A row of button cells of equal width from the left edge; pixels beyond the
// last cell keep the strip's background.
QImage strip(int width, int cellWidth, const std::vector<CellPainter>& cells) {
    QImage img = canvas(QSize(width, kStripHeight), kStripBack);
    QPainter p(&img);
    smooth(p);
    for (size_t k = 0; k < cells.size(); ++k) {
        // Cell k starts at k * cellWidth, so the caller has to choose a width that holds all its
        // cells; nothing here checks it.
        const QRectF cell(k * cellWidth, 0, cellWidth, kStripHeight);
        // The inset of one unit on each side leaves a gap of two between neighbours: with 30-unit
        // cells the first face spans 1 to 29 and the second 31 to 59.
        drawFace(p, cell.adjusted(1, 1, -1, -1), 4, kNormal);
        cells[k](p, cell, kNormal.ink);
    }
    return img;
}

// The returned painter runs later, inside strip, so it keeps copies of its arguments. An ink left
// at its default is an invalid colour, which selects the ink strip passes in.
CellPainter textCell(const QString& text, int pixelSize, QColor ink = QColor()) {
    return [=](QPainter& p, const QRectF& cell, QColor defaultInk) {
        drawLabel(p, cell, text, uiFont(pixelSize, true), ink.isValid() ? ink : defaultInk);
    };
}

CellPainter noGradeCell() {
    return [](QPainter& p, const QRectF& cell, QColor ink) {
        const QPointF c = cell.center();
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, 1.6));
        p.drawEllipse(c, 6, 6);
        // The slash ends about 5.94 from the centre (4.2 times the square root of 2), so it just
        // meets the circle of radius 6.
        p.drawLine(c + QPointF(-4.2, 4.2), c + QPointF(4.2, -4.2));
    };
}

// Navigation glyph: triangles pointing in `direction`, with a bar at the far
// end when `toEnd` is set (first / last).
CellPainter stepCell(int direction, bool toEnd) {
    return [=](QPainter& p, const QRectF& cell, QColor ink) {
        const QPointF c = cell.center();
        if (!toEnd) {
            drawTriangle(p, c, 11, direction, ink);
            return;
        }
        // The triangle moves back by 2 to make room for the bar. For direction +1 its tip then
        // lies 2.95 right of the centre and the bar runs from 3.5 to 5.5, leaving a narrow gap.
        drawTriangle(p, c - QPointF(direction * 2, 0), 11, direction, ink);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        const qreal barX = c.x() + direction * 4.5;
        p.drawRect(QRectF(barX - 1, c.y() - 5.5, 2, 11));
    };
}

CellPainter turnCell(bool clockwise) {
    return [=](QPainter& p, const QRectF& cell, QColor ink) {
        drawTurnArrow(p, cell.center(), 5.5, clockwise, ink, 2);
    };
}

// ---------------------------------------------------------------- icons 24 x 24

constexpr QSize kIconSize(24, 24);

// Draws the face first and hands content the matching ink, so one drawing serves both the plain
// and the chosen look. The picture is 24 x 24 whatever the caller wants, and the corners are
// filled with the border colour.
QImage bevelIcon(bool chosen, const std::function<void(QPainter&, QColor ink)>& content) {
    const Face& face = chosen ? kChosen : kPlainIcon;
    QImage img = canvas(kIconSize, face.border);
    QPainter p(&img);
    smooth(p);
    drawFace(p, QRectF(0, 0, 24, 24), 3, face);
    content(p, face.ink);
    return img;
}

QImage justifyIcon(Qt::Alignment align, bool chosen) {
    return bevelIcon(chosen, [align](QPainter& p, QColor ink) {
        const int lengths[] = {16, 10, 14, 8};
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        for (int i = 0; i < 4; ++i) {
            const int len = lengths[i];
            // Lines keep to the span 4 to 20. A line of length 10 starts at 4 when left justified,
            // at 7 when centred and at 10 when right justified; any alignment other than the two
            // tested below counts as left.
            qreal x = 4;
            if (align == Qt::AlignHCenter)
                x = (24 - len) / 2.0;
            else if (align == Qt::AlignRight)
                x = 20 - len;
            // The four bars start at heights 6, 9.5, 13 and 16.5.
            p.drawRect(QRectF(x, 6 + i * 3.5, len, 1.6));
        }
    });
}

// A letter "A" turned counter-clockwise by `degrees` (the way text reads when
// turned by that angle). The free-angle icon shows a smaller turned letter
// over an angle sign.
QImage rotationIcon(qreal degrees, bool freeAngle, bool chosen) {
    return bevelIcon(chosen, [=](QPainter& p, QColor ink) {
        // The turned coordinates apply to the letter alone; restoring them lets the angle sign
        // below be placed in plain picture units.
        p.save();
        if (freeAngle) {
            p.translate(15.5, 8);
            p.rotate(-degrees);
            drawLabel(p, QRectF(-7, -7, 14, 14), QStringLiteral("A"), uiFont(11, true), ink);
        } else {
            p.translate(12, 12);
            // QPainter turns clockwise for positive angles, hence the minus sign. The origin is
            // moved first so that the letter turns about its own centre.
            p.rotate(-degrees);
            drawLabel(p, QRectF(-9, -9, 18, 18), QStringLiteral("A"), uiFont(15, true), ink);
        }
        p.restore();
        if (freeAngle) {
            const QPointF corner(3.5, 20.5);
            const qreal a = degrees * std::numbers::pi / 180;
            p.setPen(QPen(ink, 1.3, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawLine(corner, corner + QPointF(16, 0));
            // The upper arm has length 8 at the letter's own angle: for 35 degrees it ends about
            // 6.6 right of the corner and 4.6 above it.
            p.drawLine(corner, corner + QPointF(8 * std::cos(a), -8 * std::sin(a)));
            // The arc opens from the horizontal arm up to the slanted one, again in sixteenths of
            // a degree: 35 becomes 560.
            p.drawArc(QRectF(corner.x() - 6, corner.y() - 6, 12, 12), 0, int(degrees * 16));
        }
    });
}

// ---------------------------------------------------------------- dialog icons and logo

QImage caution() {
    QImage img = canvas(QSize(64, 64), Qt::white);
    QPainter p(&img);
    smooth(p);
    QPainterPath triangle;
    triangle.moveTo(32, 5);
    triangle.lineTo(60, 57);
    triangle.lineTo(4, 57);
    triangle.closeSubpath();
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The gradient's box spans the triangle's own height, 5 to 57, so both end colours are reached
    // at its tip and base.
    p.setBrush(vertical(QRectF(0, 5, 64, 52), QColor(0xff, 0xe4, 0x4a), QColor(0xf5, 0xb8, 0x00)));
    p.drawPath(triangle);

    // The exclamation mark, drawn as shapes so it does not depend on a font.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x18, 0x18, 0x18));
    QPainterPath bar;
    bar.moveTo(28.5, 21);
    bar.lineTo(35.5, 21);
    bar.lineTo(33.6, 41);
    bar.lineTo(30.4, 41);
    bar.closeSubpath();
    p.drawPath(bar);
    p.drawEllipse(QPointF(32, 48), 3.4, 3.4);
    return img;
}

// The inset of one unit has to match the one in appIconMask, or picture and mask would not line
// up.
QImage appIcon(QSize size) {
    QImage img = canvas(size, Qt::white);
    QPainter p(&img);
    smooth(p);
    drawAperture(p, QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 1, -1, -1));
    return img;
}

QImage appIconMask(QSize size) {
    return maskOf(size, [size](QPainter& p) {
        const QRectF box = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 1, -1, -1);
        // The same radius as the ring in drawAperture: for a 64 x 64 picture the box is 62 wide
        // and both come to 30.5.
        p.drawEllipse(box.center(), box.width() / 2 - 0.5, box.height() / 2 - 0.5);
    });
}

// The maker's logo, black artwork on white: shown through a mask, so only
// its darkness matters.
QImage makerLogo() {
    QImage img = canvas(QSize(120, 93), Qt::white);
    {
        QPainter p(&img);
        smooth(p);
        const QPointF c(60, 32);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawEllipse(c, 27, 27);
        // Six white blade edges and a white opening cut into the black disc.
        p.setPen(QPen(Qt::white, 2.2));
        const qreal hole = 9;
        QPolygonF hexagon;
        for (int i = 0; i < 6; ++i) {
            // a and b are the angles of two neighbouring corners of the opening, 60 degrees apart,
            // so each pass handles one side of the hexagon.
            const qreal a = (i * 60 + 15) * std::numbers::pi / 180;
            const qreal b = (i * 60 + 75) * std::numbers::pi / 180;
            const QPointF va = c + QPointF(hole * std::cos(a), hole * std::sin(a));
            const QPointF vb = c + QPointF(hole * std::cos(b), hole * std::sin(b));
            const QPointF d = (vb - va) / std::hypot((vb - va).x(), (vb - va).y());
            // The side is carried on past vb for 20 units, ending about 25.7 from the centre,
            // inside the black disc of radius 27.
            p.drawLine(vb, vb + d * 20);
            hexagon << va;
        }
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        // Filled after the edges are drawn, so the opening covers their inner ends.
        p.drawPolygon(hexagon);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::black, 2));
        // The two-unit pen covers radii 28 to 30, which leaves a white line one unit wide between
        // the disc and this ring.
        p.drawEllipse(c, 29, 29);

        drawLabel(p, QRectF(0, 63, 120, 28), QStringLiteral("Veluma"), uiFont(24, true), Qt::black);
    }
    return img.convertToFormat(QImage::Format_Grayscale8);
}

// ---------------------------------------------------------------- sample photographs

// Height of a ridge line at x: a few overlapping waves.
qreal ridge(qreal x, qreal width, qreal base, qreal amplitude, qreal phase) {
    // t runs from 0 to a full turn across the width. The three weights add up to 1, so the ridge
    // never leaves the band from base - amplitude to base + amplitude.
    const qreal t = x / width * 2 * std::numbers::pi;
    return base -
           amplitude * (0.55 * std::sin(t * 1.3 + phase) + 0.30 * std::sin(t * 2.9 + phase * 2.1) +
                        0.15 * std::sin(t * 6.7 + phase * 0.7));
}

QPainterPath hillPath(QSizeF size, qreal base, qreal amplitude, qreal phase) {
    QPainterPath path;
    path.moveTo(0, size.height());
    // Running on to width + 2 and limiting x to the width puts a point exactly on the right edge.
    // For a width of 435 the last steps are 434 and 436, and the latter becomes 435.
    for (qreal x = 0; x < size.width() + 2; x += 2) {
        const qreal xc = std::min(x, size.width());
        path.lineTo(xc, ridge(xc, size.width(), base, amplitude, phase));
    }
    path.lineTo(size.width(), size.height());
    path.closeSubpath();
    return path;
}

// A simple drawn landscape: sky, sun, two ranges of hills, a lake and a tree.
QImage landscape(QSize size, qreal phase) {
    // Painted from back to front, so each layer may run on beneath the next one. Everything is
    // placed by fractions of the width and height, and phase shifts the waves of the hills and the
    // near bank, giving each photograph its own outline.
    QImage img = canvas(size, Qt::white);
    QPainter p(&img);
    smooth(p);
    const qreal w = size.width(), h = size.height();

    QLinearGradient sky(0, 0, 0, h * 0.65);
    sky.setColorAt(0.0, QColor(0x2c, 0x6c, 0xc4));
    sky.setColorAt(0.7, QColor(0x8c, 0xc0, 0xec));
    sky.setColorAt(1.0, QColor(0xf4, 0xdc, 0xb0));
    // rect() counts device pixels while the painter fills in units. The two agree only at density
    // 1, the one density at which the table has landscapes drawn.
    p.fillRect(img.rect(), sky);

    const QPointF sun(w * 0.72, h * 0.24);
    const qreal sunR = std::min(w, h) * 0.07;
    QRadialGradient glow(sun, sunR * 4);
    glow.setColorAt(0, QColor(255, 250, 220, 200));
    // The same colour at zero opacity, so the glow fades out without changing its tint.
    glow.setColorAt(1, QColor(255, 250, 220, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(sun, sunR * 4, sunR * 4);
    p.setBrush(QColor(0xff, 0xf4, 0xc0));
    p.drawEllipse(sun, sunR, sunR);

    // A few soft clouds.
    p.setBrush(QColor(255, 255, 255, 190));
    // Each tuple holds a cloud's centre as fractions of the width and height, then a scale for its
    // three overlapping ellipses.
    for (const auto& [cx, cy, s] : {std::tuple{0.22, 0.16, 1.0}, std::tuple{0.45, 0.10, 0.7}}) {
        const qreal r = std::min(w, h) * 0.06 * s;
        const QPointF c(w * cx, h * cy);
        p.drawEllipse(c, r * 1.6, r * 0.8);
        p.drawEllipse(c + QPointF(r * 1.1, -r * 0.3), r * 1.1, r * 0.8);
        p.drawEllipse(c + QPointF(-r * 1.2, r * 0.1), r, r * 0.6);
    }

    p.setBrush(vertical(QRectF(0, h * 0.35, w, h * 0.3), QColor(0x7a, 0x8c, 0xb4),
                        QColor(0x5c, 0x70, 0x96)));
    // Ridge heights lie between 0.43 and 0.67 of the picture's height; the lake drawn next covers
    // whatever falls below 0.62.
    p.drawPath(hillPath(size, h * 0.55, h * 0.12, phase));

    // Lake in the valley, reflecting the sky.
    p.setBrush(vertical(QRectF(0, h * 0.62, w, h * 0.2), QColor(0x9c, 0xc8, 0xe8),
                        QColor(0x3c, 0x78, 0xb0)));
    p.drawRect(QRectF(0, h * 0.62, w, h * 0.38));

    p.setBrush(vertical(QRectF(0, h * 0.6, w, h * 0.4), QColor(0x6c, 0xa8, 0x44),
                        QColor(0x2c, 0x5c, 0x20)));
    QPainterPath near;
    near.moveTo(0, h);
    for (qreal x = 0; x < w + 2; x += 2) {
        const qreal t = std::min(x, w) / w;
        // The squared term lowers the bank towards the right. Its edge is never higher than 0.66
        // of the height, so a strip of the lake, which starts at 0.62, stays visible along the
        // whole width.
        near.lineTo(t * w, h * 0.70 + h * 0.12 * t * t - h * 0.04 * std::sin(t * 9 + phase));
    }
    near.lineTo(w, h);
    near.closeSubpath();
    p.drawPath(near);

    // A tree on the near bank.
    const QPointF foot(w * 0.18, h * 0.80);
    const qreal tree = h * 0.22;
    p.setBrush(QColor(0x4a, 0x30, 0x1c));
    // The trunk reaches 0.45 of the tree's height and the crown begins at 0.27, so the crown,
    // painted later, hides the trunk's top.
    p.drawRect(QRectF(foot.x() - tree * 0.05, foot.y() - tree * 0.45, tree * 0.10, tree * 0.45));
    p.setBrush(QColor(0x24, 0x54, 0x1c));
    p.drawEllipse(foot + QPointF(0, -tree * 0.65), tree * 0.30, tree * 0.38);
    p.setBrush(QColor(0x34, 0x6c, 0x28));
    p.drawEllipse(foot + QPointF(-tree * 0.08, -tree * 0.72), tree * 0.18, tree * 0.22);
    return img;
}

// ---------------------------------------------------------------- the table

struct Picture {
    // Also the file name without its ending; main reads it as Latin-1.
    const char* name;
    QSize size;
    // Called with size in units after main has set g_density. The picture returned must measure
    // size times that density in pixels, or main counts it as failed.
    std::function<QImage(QSize)> draw;
    // Also drawn at twice the pixels, as <name>@2x.png, for a dense display.
    bool twice = false;
};

constexpr QSize kToolSize(80, 16);
constexpr QSize kRotateSize(86, 16);
constexpr QSize kAppIconSize(128, 128);

// Builds the table of everything the tool writes. The small factories below return painters that
// run only when main walks the table, so each keeps copies of its arguments instead of references
// to them.
std::vector<Picture> pictures() {
    using G = ToolGlyph;
    const auto tool = [](const char* label, G glyph, bool right, const Face& face) {
        return [=](QSize s) { return toolButton(s, QString::fromUtf8(label), glyph, right, face); };
    };
    // The size passed in is ignored because bevelIcon draws at kIconSize, so entries made with
    // this or with rotation have to state kIconSize.
    const auto justify = [](Qt::Alignment a, bool chosen) {
        return [=](QSize) { return justifyIcon(a, chosen); };
    };
    const auto rotation = [](qreal deg, bool freeAngle, bool chosen) {
        return [=](QSize) { return rotationIcon(deg, freeAngle, chosen); };
    };
    // A single button on the strip's ground, with the same inset and corner radius as the cells of
    // strip.
    const auto skip = [](const Face& face) {
        return [face](QSize s) {
            QImage img = canvas(s, kStripBack);
            QPainter p(&img);
            smooth(p);
            drawFace(p, QRectF(QPointF(0, 0), QSizeF(s)).adjusted(1, 1, -1, -1), 4, face);
            drawLabel(p, QRectF(QPointF(0, 0), QSizeF(s)), QStringLiteral("Skip"), uiFont(10, true),
                      face.ink);
            return img;
        };
    };
    // GradeBar's painter copies this array, since the array itself is gone once pictures() has
    // returned.
    const QColor gradeInk[] = {QColor(0x1c, 0x7a, 0x2c), QColor(0x1c, 0x4c, 0xa8),
                               QColor(0xb0, 0x3c, 0x10)};

    return {
        {"P_remove_L", kToolSize, tool("Remove", G::Remove, false, kDimmed), true},
        {"P_remove", kToolSize, tool("Remove", G::Remove, false, kNormal), true},
        {"P_remove_D", kToolSize, tool("Remove", G::Remove, false, kPressed), true},
        {"M_remove", kToolSize, toolMask, true},
        {"P_image", kToolSize, tool("Image", G::Image, false, kNormal), true},
        {"P_image_D", kToolSize, tool("Image", G::Image, false, kPressed), true},
        {"M_image", kToolSize, toolMask, true},
        {"P_text", kToolSize, tool("Text", G::Text, false, kNormal), true},
        {"P_text_D", kToolSize, tool("Text", G::Text, false, kPressed), true},
        {"M_text", kToolSize, toolMask, true},
        {"P_RCCW", kRotateSize, tool("CCW", G::TurnCCW, false, kNormal), true},
        {"P_RCCW_D", kRotateSize, tool("CCW", G::TurnCCW, false, kPressed), true},
        {"P_RCW", kRotateSize, tool("CW", G::TurnCW, true, kNormal), true},
        {"P_RCW_D", kRotateSize, tool("CW", G::TurnCW, true, kPressed), true},
        {"M_Rotate", kRotateSize, toolMask, true},

        {"GradeBar", QSize(123, kStripHeight),
         [=](QSize s) {
             // Four cells of 30 fill 120 of the 123 units; the remaining 3 show the background.
             return strip(s.width(), 30,
                          {textCell("A", 14, gradeInk[0]), textCell("B", 14, gradeInk[1]),
                           textCell("C", 14, gradeInk[2]), noGradeCell()});
         }},
        {"MainBar", QSize(183, kStripHeight),
         [](QSize s) {
             // From left to right: first, previous, turn clockwise, turn counter-clockwise, next,
             // last. They fill 180 of the 183 units.
             return strip(s.width(), 30,
                          {stepCell(-1, true), stepCell(-1, false), turnCell(true), turnCell(false),
                           stepCell(1, false), stepCell(1, true)});
         }},
        {"Apply", QSize(181, kStripHeight),
         [](QSize s) {
             // Three cells of 59 take 177 of the 181 units.
             return strip(s.width(), 59,
                          {textCell("Apply", 11), textCell("Remove", 11), textCell("Hi-Res", 11)});
         }},
        {"rot_buttons", QSize(64, kStripHeight),
         [](QSize s) {
             return strip(s.width(), 30, {turnCell(true), turnCell(false)});
         }},

        {"Skip", QSize(35, kStripHeight), skip(kNormal)},
        {"Skip_Yellow", QSize(35, kStripHeight), skip(kYellow)},

        {"ileft", kIconSize, justify(Qt::AlignLeft, false)},
        {"ileftb", kIconSize, justify(Qt::AlignLeft, true)},
        {"icenter", kIconSize, justify(Qt::AlignHCenter, false)},
        {"icenterb", kIconSize, justify(Qt::AlignHCenter, true)},
        {"iright", kIconSize, justify(Qt::AlignRight, false)},
        {"irightb", kIconSize, justify(Qt::AlignRight, true)},
        {"a0", kIconSize, rotation(0, false, false)},
        {"a0b", kIconSize, rotation(0, false, true)},
        {"a90", kIconSize, rotation(90, false, false)},
        {"a90b", kIconSize, rotation(90, false, true)},
        {"a180", kIconSize, rotation(180, false, false)},
        {"a180b", kIconSize, rotation(180, false, true)},
        {"a270", kIconSize, rotation(270, false, false)},
        {"a270b", kIconSize, rotation(270, false, true)},
        {"ar", kIconSize, rotation(35, true, false)},
        {"arb", kIconSize, rotation(35, true, true)},

        {"caution", QSize(64, 64), [](QSize) { return caution(); }},
        {"icon", QSize(64, 64), appIcon},
        {"bwlg", QSize(120, 93), [](QSize) { return makerLogo(); }},
        {"P_icon", kAppIconSize, appIcon},
        {"M_icon", kAppIconSize, appIconMask},

        {"shadow", QSize(150, 200), [](QSize s) { return landscape(s, 0.6); }},
        {"vandry", QSize(435, 288), [](QSize s) { return landscape(s, 2.2); }},
    };
}

} // namespace

int main(int argc, char** argv) {
    // Text needs a platform plug-in for fonts; none needs a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plug-in is chosen while this object is built, so the variable has to be set
    // before it, and fonts can be used only after it.
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);

    if (argc != 2) {
        err << "usage: draw_pictures <output folder>\n";
        return 2;
    }
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        err << "warning: font \"DejaVu Sans\" not found; labels use a substitute\n";

    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Creates the output folder itself, with its parents, and also succeeds when it is already
    // there.
    if (!out.mkpath(QStringLiteral("."))) {
        err << "cannot create " << out.path() << "\n";
        return 1;
    }

    // One failed picture does not stop the run: the rest are still written, and the exit code
    // becomes 1 at the end. Wrong usage gives 2.
    int failures = 0;
    for (const Picture& pic : pictures()) {
        for (const int density : {1, 2}) {
            if (density == 2 && !pic.twice) continue;
            // Has to be set before draw is called, because canvas reads it to size the picture.
            g_density = density;
            const QImage img = pic.draw(pic.size);
            const QString file =
                out.filePath(QString::fromLatin1(pic.name) +
                             (density == 2 ? QStringLiteral("@2x.png") : QStringLiteral(".png")));
            // size() is in pixels, so an 80 x 16 button at density 2 has to come back as 160 x 32.
            // This catches a painter that ignores a changed size in the table before a wrong
            // picture is saved.
            if (img.size() != pic.size * density || !img.save(file, "PNG")) {
                err << "failed: " << file << "\n";
                ++failures;
            }
        }
        g_density = 1;
    }
    return failures == 0 ? 0 : 1;
}
