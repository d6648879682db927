/*
 * Stamps the chosen watermark picture onto a page picture, reusing earlier work where it can. Two
 * flags in the shared state steer this: watermark_load says the file has been looked at,
 * watermark_compute that the scaled copy is out of date. Reading a file raises the second flag,
 * the rebuild clears it, and drawing uses whatever copy is then kept. A new output scale is
 * noticed here, but code that changes the file name, image scale, opacity or white setting must
 * reset the matching flag itself, or the old copy is drawn again.
 */
#include "effects/water_mark_image.h"

#include <algorithm>
#include <memory>

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include "effects/water_mark_positions.h"
#include "mainwindow/window1.h"
#include "platform/app_folders.h"
#include "platform/numbers.h"

using veluma::Picture;
using veluma::WatermarkLocations;
using veluma::whole;

namespace watermark {

namespace {

// Watermark pictures are small; anything this large is a damaged or wrong file
// or a setting typed by hand, and is not drawn rather than exhausting memory.
constexpr qint64 kMaxWatermarkPixels = 12000LL * 12000LL;

std::shared_ptr<Picture> read_png(const QString& path) {
    // A pipe or device named in the settings is never opened.
    if (!QFileInfo(path).isFile()) return nullptr;
    QImageReader reader(path, "png");
    QImage image = reader.read();
    if (image.isNull()) return nullptr;
    auto png = std::make_shared<Picture>(image);
    // A PNG without transparency has an all-opaque mask.
    png->Mask();
    return png;
}

} // namespace

// The far edges and centres subtract the watermark's own size, because the point is its top-left
// corner. A 200 x 100 watermark on a 1000 x 800 picture with e = 10 gets columns 10, 400 and 790,
// rows 10, 350 and 690, and quarter rows 150 and 550.
QPoint image_position(int index, int W, int H, int w, int h, double e) {
    PositionGrid g;
    g.left = e;
    g.centre = W / 2.0 - w / 2.0;
    g.right = (W - w) - e;
    g.top = e;
    g.middle = H / 2.0 - h / 2.0;
    g.bottom = (H - h) - e;
    g.threeQuarters = 3 * (H / 4.0) - h / 2.0;
    g.oneQuarter = H / 4.0 - h / 2.0;
    return grid_position(index, g);
}

QImage mask_with_opacity(const QImage& mask, int opacity) {
    QImage out = mask.convertToFormat(QImage::Format_RGB32);
    if (opacity == 255) return out;
    // Opacity 155 adds 100, which turns 0 into 100 and 200 into 255. The clamp keeps an opacity
    // above 255 from making the mask more opaque than the file's own.
    const int add = 255 - std::clamp(opacity, 0, 255);
    for (int y = 0; y < out.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int v = std::min(255, qRed(row[x]) + add);
            row[x] = qRgb(v, v, v);
        }
    }
    return out;
}

QString watermark_path(const QString& applicationFolder, const QString& name) {
    const QString folder = veluma::childPath(applicationFolder, QStringLiteral("Watermarks"));
    if (!veluma::isUsableFolder(folder)) return {};
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        return {};
    return veluma::childPath(folder, name);
}

Picture image_watermark(PageAppearanceState& s, const Picture& picture, double scale,
                        double image_scale, int offset, int opacity,
                        const WatermarkLocations& locations, const QString& applicationFolder,
                        const std::function<void(const QString&)>& memo) {
    // 1. A new output scale needs a new copy.
    if (scale != s.watermark_old_dpi) {
        s.watermark_old_dpi = scale;
        s.watermark_compute = true;
    }

    // 3. Read the chosen file once.
    if (!s.watermark_load && s.water_mark_image_name != QLatin1String("n/a")) {
        s.watermark_file = watermark_path(applicationFolder, s.water_mark_image_name);
        if (!s.watermark_file.isEmpty()) {
            s.watermark_png = read_png(s.watermark_file);
            if (s.watermark_png) {
                // Colours and mask are kept apart at full size, so that each rebuild starts from
                // the original pixels and can leave the mask out when white is transparent.
                s.water_mark_source_picture =
                    std::make_shared<Picture>(QImage(s.watermark_png->image()));
                s.water_mark_source_mask =
                    std::make_shared<Picture>(s.watermark_png->Width(), s.watermark_png->Height());
                s.water_mark_source_mask->Mask() = s.watermark_png->Mask();
            }
            // Set even when the file could not be read, so a damaged picture is not opened again
            // on the next call. An empty path leaves the flag down, and the lookup is then
            // repeated.
            s.watermark_load = true;
        } else {
            s.watermark_png.reset();
        }
        s.watermark_compute = true;
    }

    // 4. Rebuild the scaled copy.
    if (s.watermark_png && s.watermark_compute) {
        const Picture& src = *s.water_mark_source_picture;
        const double wReal = src.Width() * image_scale * scale;
        const double hReal = src.Height() * image_scale * scale;
        // The sizes are tested as doubles, before they become ints: 20000 x 8000 makes 160 million
        // pixels, over the limit of 144 million, and is not drawn.
        const bool drawable =
            wReal >= 1 && hReal >= 1 && wReal * hReal <= static_cast<double>(kMaxWatermarkPixels);
        if (!drawable) {
            s.watermark_p.reset();
        } else {
            const int w = whole(wReal), h = whole(hReal);
            auto p = std::make_shared<Picture>(
                src.image().scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            // With white transparent, neither the file's own mask nor the opacity is applied.
            if (s.water_mark_white_transparent) {
                p->Transparent = true;
            } else {
                const QImage m =
                    mask_with_opacity(s.water_mark_source_mask->Mask().image(), opacity);
                p->Mask() =
                    Picture(m.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            }
            s.watermark_p = p->isNull() ? nullptr : p;
        }
        // Cleared also when the size was not drawable, so the sizes are not worked out again until
        // something changes.
        s.watermark_compute = false;
    }

    // 5. Draw at the ticked positions.
    Picture out(picture);
    if (!s.watermark_png) {
        if (memo) memo(QStringLiteral("nil"));
        return out;
    }
    if (!s.watermark_p || out.isNull()) return out;
    const QImage stamp = s.watermark_p->composed();
    const double e = offset * scale;
    QPainter painter(&out.image());
    for (int i = 0; i < veluma::kWatermarkLocations; ++i) {
        if (!locations[i]) continue;
        painter.drawImage(
            image_position(i, out.Width(), out.Height(), stamp.width(), stamp.height(), e), stamp);
    }
    return out;
}

} // namespace watermark

Picture Window1::add_image_watermark(const Picture& p, double scale, double image_scale, int offset,
                                     int opacity, const WatermarkLocations& locations) {
    // The window itself is passed as the state, so the kept copies and flags outlast the call.
    return watermark::image_watermark(*this, p, scale, image_scale, offset, opacity, locations,
                                      veluma::applicationFolder(),
                                      [this](const QString& t) { memo(t); });
}
