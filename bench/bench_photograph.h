#pragma once
// The photographs the benchmarks time the program on, generated in memory.

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

namespace bench {

// A camera-sized photograph: smooth shading, fine grain and sharp shapes, so
// the JPEG carries about as much data as a camera's at quality 92.
inline QImage photograph(int w, int h, int seed) {
    QImage img(w, h, QImage::Format_RGB32);
    std::mt19937 grain(static_cast<unsigned>(seed) + 1);
    std::uniform_int_distribution<int> noise(-6, 6);
    // Shading from small tables, so writing the pictures takes seconds, not minutes.
    std::vector<int> across(w), down(h);
    for (int x = 0; x < w; ++x)
        across[x] = int(90 * std::sin(6.2832 * (1.3 * x / w + 0.1 * seed)));
    for (int y = 0; y < h; ++y)
        down[y] = int(80 * std::sin(6.2832 * 1.7 * y / h));
    for (int y = 0; y < h; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int n = noise(grain);
            row[x] =
                qRgb(std::clamp(128 + across[x] + n, 0, 255), std::clamp(120 + down[y] + n, 0, 255),
                     std::clamp(110 + (across[x] + down[y]) / 2 + n, 0, 255));
        }
    }
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    std::uniform_int_distribution<int> place(0, 1000);
    for (int i = 0; i < 40; ++i) {
        const int x = place(grain) * w / 1000, y = place(grain) * h / 1000;
        const int hue = place(grain) * 359 / 1000;
        p.setBrush(QColor::fromHsv(hue, 180, 90 + place(grain) / 8));
        p.drawEllipse(QRect(x, y, w / 12, h / 10));
    }
    return img;
}

// n camera-sized photographs of 6000 x 3840 (quality 92) in the folder,
// IMG_0001.jpg on: four distinct ones, then copies of them in turn, so that
// neighbours always differ and each file is read afresh. Their paths.
inline QStringList writePhotographs(const QString& folder, int n) {
    QStringList files;
    for (int i = 0; i < n; ++i) {
        const QString path = folder + QStringLiteral("/IMG_%1.jpg").arg(i + 1, 4, 10, QChar('0'));
        if (i < 4)
            photograph(6000, 3840, i).save(path, "JPEG", 92);
        else
            QFile::copy(files[i % 4], path);
        files << path;
    }
    return files;
}

} // namespace bench
