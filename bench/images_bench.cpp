// Times building the image set's previews: N camera-sized JPEGs (6000 x 4000)
// go through Window1::Load_thumb_buff, which decodes each at preview size,
// and, in the same run, through a full decode followed by a smooth scale.
// Prints milliseconds per image for both paths and the peak memory of each.
//
//   images_bench [N]   (default 20; 200 shows the memory bound of a full set)

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include "app/file_types.h"
#include "bench/bench_measures.h"
#include "mainwindow/window1.h"

namespace {

using bench::peakMegabytes;
using bench::resetPeak;

// A photograph-like picture: smooth gradients with fine detail, so the JPEG
// carries as much data as a camera's.
QImage photograph(int w, int h, int seed) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = qRgb((x / 24 + seed * 40) & 255, (y / 16 + (x * y) % 7) & 255,
                          ((x ^ y) + seed) & 255);
    }
    return img;
}

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    FileTypes::_Initialize();
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    QTemporaryDir home;
    qputenv("VELUMA_HOME", home.path().toLocal8Bit());
    QDir().mkpath(home.path() + "/Commands/cache");

    std::printf("writing %d JPEGs of 6000 x 4000 ...\n", n);
    QStringList files;
    for (int i = 0; i < n; ++i) {
        const QString path = home.filePath(QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QChar('0')));
        if (i < 4)
            photograph(6000, 4000, i).save(path, "JPEG", 92);
        else
            QFile::copy(files[i % 4], path); // four distinct pictures, each file read afresh
        files << path;
    }

    Window1& w = Window1::instance();
    if (w.thumb_res <= 0) w.thumb_res = 450;
    resetPeak();
    const double baseline = peakMegabytes();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i)
        w.Load_thumb_buff(files[i], w.thumb_res, i % veluma::kMaxImages + 1, QString());
    const double previewMs = msSince(start) / n;
    const double previewPeak = peakMegabytes();

    resetPeak();
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
        const QImage full(files[i]);
        const QImage scaled =
            full.scaled(450, 300, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (scaled.isNull()) return 2;
    }
    const double fullMs = msSince(start) / n;
    const double fullPeak = peakMegabytes();

    std::printf(
        "previews through Load_thumb_buff: %.1f ms per image, peak %.0f MB (%.0f MB before)\n",
        previewMs, previewPeak, baseline);
    std::printf("full decode and smooth scale:     %.1f ms per image, peak %.0f MB\n", fullMs,
                fullPeak);
    std::printf("preview path is %.1f times faster\n", fullMs / previewMs);
    Window1::destroyInstance();
    return fullMs / previewMs >= 3.0 ? 0 : 1;
}
