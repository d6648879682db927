// Draws the pictures that ship in the program's data folders and writes them
// into the data folder given on the command line:
//   Watermarks/      watermark pictures, PNG with transparency;
//   Image Masks/     masks (black shows the picture, white hides it) and the sample mask;
//   Image Overlays/  overlays (pure white lets the picture through) and the sample overlay.
//
//   draw_shipped_data <data folder>
//
// The build runs it into the data folder it assembles from data/, so every
// build (and so every fresh clone) has the pictures; nothing drawn here is
// kept in the repository.

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace {

QFont font(int pixelSize, bool bold, qreal letterSpacing = 0) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    if (letterSpacing != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}

void smooth(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

// The outline of a text, centred on `c`.
QPainterPath textPath(const QString& text, const QFont& f, QPointF c) {
    QPainterPath path;
    path.addText(0, 0, f, text);
    const QRectF r = path.boundingRect();
    path.translate(c - r.center());
    return path;
}

// ---------------------------------------------------------------- watermarks

// A stamp's shapes are laid out on a design grid and drawn at kStampScale
// of it, straight at the picture's own size with smooth edges. At the
// watermark's starting scale of 100% one picture pixel covers a point, so
// every stamp, at most 134 pixels wide, fits whole with the edge offset in a
// contact sheet's default cells and in a 2 x 3 inch frame either way round.
constexpr qreal kStampScale = 0.42;

QImage transparentCanvas(QSize size) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// A canvas for a stamp laid out on a design grid of that size, with a painter
// that draws on it in design units.
struct StampCanvas {
    explicit StampCanvas(QSizeF design, qreal scale = kStampScale)
        : image(transparentCanvas(
              QSize(qCeil(design.width() * scale), qCeil(design.height() * scale)))),
          painter(&image) {
        smooth(painter);
        painter.scale(scale, scale);
    }
    QImage image;
    QPainter painter;
};

// Fully transparent pixels carry white, so that the dialog's "Use White As
// Transparent" drops them too; the others keep their colour.
QImage finishedWatermark(const QImage& drawn) {
    QImage img = drawn.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(row[x]) == 0) row[x] = qRgba(255, 255, 255, 0);
    }
    return img;
}

// A rubber stamp: "PROOF" in a double rounded frame, deep red.
QImage proofStamp() {
    StampCanvas c(QSizeF(300, 110));
    {
        QPainter& p = c.painter;
        const QColor ink(186, 28, 32);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, 7));
        p.drawRoundedRect(QRectF(6, 6, 288, 98), 16, 16);
        // At least a pixel wide once drawn, so the inner line stays a line.
        p.setPen(QPen(ink, 2.5));
        p.drawRoundedRect(QRectF(15, 15, 270, 80), 10, 10);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPath(textPath(QStringLiteral("PROOF"), font(62, true, 6), QPointF(150, 55)));
        p.end();
    }
    return finishedWatermark(c.image);
}

// "© Copyright" in white with a soft dark edge, readable on light and dark photographs.
QImage copyrightMark() {
    // A line of text, lower than the others: drawn a little larger to read as well.
    StampCanvas c(QSizeF(280, 60), 0.46);
    {
        QPainter& p = c.painter;
        const QPainterPath text =
            textPath(QStringLiteral("\u00A9 Copyright"), font(36, true), QPointF(140, 30));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 0, 0, 70), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(text);
        p.setPen(QPen(QColor(0, 0, 0, 150), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(text);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(text);
        p.end();
    }
    return finishedWatermark(c.image);
}

// A place-holder for the studio's own logo: an aperture mark beside the
// words "YOUR STUDIO" and "PHOTOGRAPHY", charcoal with a white edge.
QImage studioLogo() {
    StampCanvas c(QSizeF(310, 110));
    {
        QPainter& p = c.painter;
        const QColor ink(44, 46, 54);
        const QPen halo(QColor(255, 255, 255, 200), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

        // The mark: a ring with six blade edges around a hexagonal opening.
        const QPointF c(52, 55);
        const qreal outer = 42, rim = 34, hole = 12;
        QPainterPath mark;
        mark.addEllipse(c, outer, outer);
        mark.addEllipse(c, rim, rim);
        QPolygonF hexagon;
        for (int i = 0; i < 6; ++i) {
            const qreal a = (i * 60 + 15) * std::numbers::pi / 180;
            hexagon << c + QPointF(hole * std::cos(a), hole * std::sin(a));
        }
        hexagon << hexagon.first();
        QPainterPath blades;
        for (int i = 0; i < 6; ++i) {
            const QPointF a = hexagon[i], b = hexagon[i + 1];
            const QPointF d = (b - a) / std::hypot((b - a).x(), (b - a).y());
            blades.moveTo(b);
            blades.lineTo(b + d * rim * 1.6);
        }
        QPainterPath disc;
        disc.addEllipse(c, rim - 1, rim - 1);
        QPainterPath bladeStrokes =
            QPainterPathStroker(QPen(Qt::black, 3.5)).createStroke(blades).intersected(disc);
        QPainterPath opening;
        opening.addPolygon(hexagon);
        const QPainterPath whole = mark.united(bladeStrokes).united(opening);

        p.setBrush(Qt::NoBrush);
        p.setPen(halo);
        p.drawPath(whole);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPath(whole);

        const QPainterPath name =
            textPath(QStringLiteral("YOUR STUDIO"), font(25, true, 1), QPointF(204, 44));
        const QPainterPath line =
            textPath(QStringLiteral("PHOTOGRAPHY"), font(17, false, 2.5), QPointF(204, 75));
        for (const QPainterPath& t : {name, line}) {
            p.setBrush(Qt::NoBrush);
            p.setPen(halo);
            p.drawPath(t);
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            p.drawPath(t);
        }
        p.fillRect(QRectF(112, 56.5, 184, 2.5), ink);
        p.end();
    }
    return finishedWatermark(c.image);
}

// ---------------------------------------------------------------- masks and overlays

// Masks and overlays are drawn for a 3:2 landscape frame; a layout turns them
// for portrait frames, and they stretch to the frame's own proportions.
constexpr QSize kLibrarySize(1500, 1000);

QImage whiteCanvas(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

QImage filledShape(const std::function<void(QPainter&)>& shape) {
    QImage img = whiteCanvas(kLibrarySize);
    {
        QPainter p(&img);
        smooth(p);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        shape(p);
    }
    return img.convertToFormat(QImage::Format_Grayscale8);
}

QImage ovalMask() {
    return filledShape([](QPainter& p) { p.drawEllipse(QRectF(45, 30, 1410, 940)); });
}

QImage roundedRectangleMask() {
    return filledShape([](QPainter& p) { p.drawRoundedRect(QRectF(30, 30, 1440, 940), 90, 90); });
}

// Black in the middle, fading to white towards an oval that touches the
// picture's edges; the corners are white.
QImage softVignetteMask() {
    QImage img(kLibrarySize, QImage::Format_Grayscale8);
    const double cx = kLibrarySize.width() / 2.0, cy = kLibrarySize.height() / 2.0;
    const double inner = 0.55, outer = 1.0;
    for (int y = 0; y < img.height(); ++y) {
        uchar* row = img.scanLine(y);
        const double dy = (y + 0.5 - cy) / cy;
        for (int x = 0; x < img.width(); ++x) {
            const double dx = (x + 0.5 - cx) / cx;
            const double d = std::sqrt(dx * dx + dy * dy);
            const double t = std::clamp((d - inner) / (outer - inner), 0.0, 1.0);
            const double s = t * t * (3 - 2 * t);
            row[x] = static_cast<uchar>(std::lround(255 * s));
        }
    }
    return img;
}

// A thin dark line inside the picture's edge, far enough in that it stays
// whole inside the rounded rectangle mask, corners included.
QImage keylineOverlay() {
    QImage img = whiteCanvas(kLibrarySize);
    {
        QPainter p(&img);
        const QColor line(24, 24, 28);
        const int inset = 70, width = 8;
        const int w = kLibrarySize.width(), h = kLibrarySize.height();
        p.fillRect(inset, inset, w - 2 * inset, width, line);
        p.fillRect(inset, h - inset - width, w - 2 * inset, width, line);
        p.fillRect(inset, inset, width, h - 2 * inset, line);
        p.fillRect(w - inset - width, inset, width, h - 2 * inset, line);
    }
    return img;
}

// A white border as on a printed photograph, with a fine grey line on its
// inner edge. Its white is one step off pure white, which would let the
// picture through.
QImage whiteBorderOverlay() {
    QImage img = whiteCanvas(kLibrarySize);
    {
        QPainter p(&img);
        const QColor paper(252, 252, 250);
        const int border = 60;
        const int w = kLibrarySize.width(), h = kLibrarySize.height();
        p.fillRect(0, 0, w, border, paper);
        p.fillRect(0, h - border, w, border, paper);
        p.fillRect(0, 0, border, h, paper);
        p.fillRect(w - border, 0, border, h, paper);
        p.setPen(QPen(QColor(196, 196, 196), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(border - 1, border - 1, w - 2 * border + 1, h - 2 * border + 1));
    }
    return img;
}

// The libraries' sample picture: white, 300 x 300, a black X from corner to corner.
QImage samplePicture() {
    QImage img = whiteCanvas(QSize(300, 300));
    {
        QPainter p(&img);
        p.setPen(QPen(Qt::black, 20, Qt::SolidLine, Qt::SquareCap));
        p.drawLine(0, 0, 300, 300);
        p.drawLine(300, 0, 0, 300);
    }
    return img;
}

// ---------------------------------------------------------------- output

struct Picture {
    const char* folder;
    const char* name;
    std::function<QImage()> draw;
};

std::vector<Picture> pictures() {
    return {
        {"Watermarks", "Proof.png", proofStamp},
        {"Watermarks", "Copyright.png", copyrightMark},
        {"Watermarks", "Studio Logo.png", studioLogo},
        {"Image Masks", "Sample Mask.tiff", samplePicture},
        {"Image Masks", "Oval.tif", ovalMask},
        {"Image Masks", "Rounded Rectangle.tif", roundedRectangleMask},
        {"Image Masks", "Soft Vignette.tif", softVignetteMask},
        {"Image Overlays", "Sample Overlay.tiff", samplePicture},
        {"Image Overlays", "Keyline.tif", keylineOverlay},
        {"Image Overlays", "White Border.tif", whiteBorderOverlay},
    };
}

bool write(const QImage& img, const QString& file) {
    const bool tiff =
        file.endsWith(QStringLiteral(".tif")) || file.endsWith(QStringLiteral(".tiff"));
    QImageWriter writer(file, tiff ? "tiff" : "png");
    if (tiff) writer.setCompression(1); // LZW: the flat shapes pack small
    return writer.write(img);
}

} // namespace

int main(int argc, char** argv) {
    // Text needs a platform plug-in for fonts; none needs a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);

    if (argc != 2) {
        err << "usage: draw_shipped_data <data folder>\n";
        return 2;
    }
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        err << "warning: font \"DejaVu Sans\" not found; the watermarks use a substitute\n";

    const QDir out(QString::fromLocal8Bit(argv[1]));
    int failures = 0;
    for (const Picture& pic : pictures()) {
        const QString folder = QString::fromLatin1(pic.folder);
        const QString file =
            out.filePath(folder + QLatin1Char('/') + QString::fromLatin1(pic.name));
        if (!out.mkpath(folder) || !write(pic.draw(), file)) {
            err << "failed: " << file << "\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
