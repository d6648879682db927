// Times the picture effects at print sizes: the drop shadows of a 3000 x 2000
// picture and the page background of a Letter page at 300 dpi.

#include <chrono>
#include <cstdio>
#include <functional>

#include <QGuiApplication>
#include <QImage>

#include "effects/background_picture.h"
#include "effects/picture_effects.h"
#include "platform/numbers.h"

namespace {

// A picture with content on every row, so no stage can take a shortcut.
veluma::Picture photograph(int w, int h) {
    veluma::Picture p(w, h);
    for (int y = 0; y < h; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(p.image().scanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = qRgb(x & 255, y & 255, (x ^ y) & 255);
    }
    return p;
}

double best_of(int runs, const std::function<void()>& work) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        if (took.count() < best) best = took.count();
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const double scale = 300.0 / 72;

    const veluma::Picture picture = photograph(3000, 2000);
    // The page layout's 6 point shadow, and the contact sheet's default shadow, at 300 dpi.
    const int size = veluma::whole(6 * scale);
    const int offset = veluma::whole(6 * scale - (size / 2));
    const double dropMs = best_of(5, [&] { effects::shadow_image(picture, size, offset, 0.75); });
    std::printf("shadow_image 3000 x 2000, size %d offset %d: %.1f ms\n", size, offset, dropMs);
    const int s = veluma::whole(4 * scale), n = veluma::whole(-2 * scale);
    const double softMs = best_of(5, [&] { effects::image_shadow(picture, n, n, s, s, s, 0.5); });
    std::printf("image_shadow 3000 x 2000, extents %d, %d, %d, %d softness %d: %.1f ms\n", n, n, s,
                s, s, softMs);

    // A Letter page's printable area (576 x 756 points) from a 6000 x 4000 source.
    const veluma::Picture source = photograph(6000, 4000);
    int used = 0;
    const double bgMs = best_of(3, [&] {
        used = veluma::whole(scale);
        effects::compute_background_image(&source, 50, 1, 576, 756, used);
    });
    std::printf("page background 576 x 756 pt at 300 dpi (%d px/pt, %d x %d px): %.1f ms\n", used,
                576 * used, 756 * used, bgMs);
    return 0;
}
