// The memory a full image set's previews take: a folder of N pictures of one
// shape goes through Window1::Load_folder, and the growth of the peak
// resident memory is printed with the previews' own pixel bytes and the time
// the load took, and the peak (VmHWM) beside what a load may take.
//
//   preview_memory_bench SHAPE [N [FOLDER]]   (N defaults to 2048)
//
// SHAPE is "photo" (JPEG, 6000 x 3840), "portrait" (JPEG, 3840 x 6000), "tiny"
// (PNG, 8 x 8), "tall" (PNG, 8 x 16), "thin" (PNG, 1 x 10), "flat" (PNG,
// 3000 x 1), "half" (PNG, 100 x 200) or "largest" (PNG, 450 x 900, the shape
// with the largest preview); "camera" (JPEG, 6000 x 3840
// photographs from the benchmarks' generator, four distinct pictures) or
// "camera-portrait" (the same, 3840 x 6000); or
// "bombs": N PNGs and N TIFFs (N defaults to 8) of 16384 x 16384 zeros, files
// of under a megabyte that decode to a gigabyte each. One picture of each kind
// is written and the folder's other files are hard links to it, so each is
// read afresh without taking the disk of N pictures. With FOLDER the pictures
// are written there, or taken from there when an earlier run wrote them, so
// two builds can load the very same files; without it, into a temporary folder.
// Each preview is compared with the first preview of its picture: a load
// whose results depend on what decodes beside them shows them as different.

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QMap>
#include <QPainter>
#include <QTemporaryDir>

#include "app/file_types.h"
#include "bench/bench_measures.h"
#include "bench/bench_photograph.h"
#include "mainwindow/window1.h"
#include "tests/support/scripted_dialogs.h"

namespace {

using bench::peakMegabytes;
using bench::resetPeak;

struct Shape {
    const char* name;
    int width, height;
    const char* format;
};

constexpr Shape kShapes[] = {
    {"photo", 6000, 3840, "JPEG"},  {"portrait", 3840, 6000, "JPEG"},
    {"tiny", 8, 8, "PNG"},          {"tall", 8, 16, "PNG"},
    {"thin", 1, 10, "PNG"},         {"flat", 3000, 1, "PNG"},
    {"half", 100, 200, "PNG"},      {"largest", 450, 900, "PNG"},
    {"camera", 6000, 3840, "JPEG"}, {"camera-portrait", 3840, 6000, "JPEG"},
    {"bombs", 16384, 16384, "PNG"},
};

bool link(const QString& from, const QString& to) {
    return QFileInfo::exists(to) ||
           ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

QString numbered(const QString& folder, int i, const QString& suffix) {
    return folder + QStringLiteral("/%1.").arg(i, 4, 10, QChar('0')) + suffix;
}

// Writes the folder's pictures unless an earlier run left them there.
bool writePictures(const Shape& shape, int n, const QString& folder) {
    if (qstrcmp(shape.name, "bombs") == 0) {
        // Zeros compress to almost nothing: 16384 x 16384 RGB is a PNG or an
        // LZW TIFF of under a megabyte.
        const QString png = numbered(folder, 0, QStringLiteral("png"));
        const QString tiff = numbered(folder, 0, QStringLiteral("tif"));
        if (!QFileInfo::exists(png) || !QFileInfo::exists(tiff)) {
            QImage zeros(shape.width, shape.height, QImage::Format_RGB888);
            if (zeros.isNull()) return false;
            zeros.fill(0);
            QImageWriter pngWriter(png, "png");
            QImageWriter tiffWriter(tiff, "tiff");
            tiffWriter.setCompression(1);
            if (!pngWriter.write(zeros) || !tiffWriter.write(zeros)) return false;
        }
        for (int i = 1; i < n; ++i)
            if (!link(png, numbered(folder, i, QStringLiteral("png"))) ||
                !link(tiff, numbered(folder, i, QStringLiteral("tif"))))
                return false;
        return true;
    }
    const bool camera = QByteArray(shape.name).startsWith("camera");
    const QString suffix = QString::fromLatin1(shape.format).toLower().replace("jpeg", "jpg");
    const int distinct = camera ? std::min(4, n) : 1;
    for (int i = 0; i < distinct; ++i) {
        const QString path = numbered(folder, i, suffix);
        if (QFileInfo::exists(path)) continue;
        QImage picture;
        if (camera) {
            picture = bench::photograph(shape.width, shape.height, i);
        } else {
            picture = QImage(shape.width, shape.height, QImage::Format_RGB32);
            picture.fill(QColor(40, 90, 160));
            QPainter(&picture).fillRect(0, 0, shape.width / 2, shape.height / 2,
                                        QColor(200, 60, 30));
        }
        if (!picture.save(path, shape.format, 92)) return false;
    }
    for (int i = distinct; i < n; ++i)
        if (!link(numbered(folder, i % distinct, suffix), numbered(folder, i, suffix)))
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    FileTypes::_Initialize();
    const Shape* shape = nullptr;
    for (const Shape& s : kShapes)
        if (argc > 1 && qstrcmp(argv[1], s.name) == 0) shape = &s;
    if (!shape) {
        std::fprintf(stderr, "usage: preview_memory_bench "
                             "photo|portrait|tiny|tall|thin|flat|half|largest|camera|"
                             "camera-portrait|bombs "
                             "[N [FOLDER]]\n");
        return 2;
    }
    const bool bombs = qstrcmp(shape->name, "bombs") == 0;
    const int n = argc > 2 ? std::max(1, std::atoi(argv[2])) : bombs ? 8 : 2048;
    QTemporaryDir home;
    qputenv("VELUMA_HOME", home.path().toLocal8Bit());
    QDir().mkpath(home.path() + "/Commands/cache");
    veluma::ScriptedDialogs dialogs;

    const QString folder = argc > 3 ? QDir(QString::fromLocal8Bit(argv[3])).absolutePath()
                                    : home.filePath(QStringLiteral("pictures"));
    QDir().mkpath(folder);
    if (!writePictures(*shape, n, folder)) {
        std::fprintf(stderr, "cannot write the pictures into %s\n", qPrintable(folder));
        return 1;
    }

    Window1& w = Window1::instance();
    w.thumb_res = 450;
    resetPeak();
    const double before = peakMegabytes();
    const double cpuLoad0 = bench::processCpuMs(), wt0 = bench::threadCpuMs();
    const auto start = std::chrono::steady_clock::now();
    w.Load_folder(folder);
    std::printf("CPU during load: all %.0f ms, window thread %.0f ms\n",
                bench::processCpuMs() - cpuLoad0, bench::threadCpuMs() - wt0);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double peak = peakMegabytes();
    double pixelBytes = 0, heldBytes = 0;
    QSize preview;
    // The first preview of each picture (its hard links share its inode), and
    // how many previews of each suffix differ from their picture's first.
    QMap<ino_t, QImage> first;
    QMap<QString, int> count, pictures, differ;
    for (int i = 1; i <= w.I_count; ++i) {
        const QString suffix = QFileInfo(w.g_file[i]).suffix();
        ++count[suffix];
        struct stat info {};
        if (!w.Thumb_buff[i] || ::stat(QFile::encodeName(w.g_file[i]).constData(), &info) != 0) {
            ++differ[suffix];
            continue;
        }
        const QImage image = w.Thumb_buff[i]->picture().image();
        preview = image.size();
        pixelBytes += image.sizeInBytes();
        heldBytes += w.Thumb_buff[i]->heldBytes();
        if (!first.contains(info.st_ino)) {
            first.insert(info.st_ino, image);
            ++pictures[suffix];
        } else if (image != first.value(info.st_ino)) {
            ++differ[suffix];
        }
    }
    std::printf("%d pictures of %d x %d (%s): previews of %d x %d, %.0f MB of preview pixels "
                "held in %.0f MB; loaded in %.0f ms; peak memory grew by %.0f MB to %.0f MB\n",
                w.I_count, shape->width, shape->height, shape->name, preview.width(),
                preview.height(), pixelBytes / (1024.0 * 1024.0), heldBytes / (1024.0 * 1024.0), ms,
                peak - before, peak);
    // What a load of 2048 pictures of any shape and size may take at its peak.
    constexpr double kGoalGB = 1.2;
    const double peakGB = peak * 1024.0 * 1024.0 / 1e9;
    std::printf("VmHWM %.2f GB (goal for 2048 pictures: at most %.1f GB): %s\n", peakGB, kGoalGB,
                peakGB <= kGoalGB ? "within" : "beyond");
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        std::printf("  .%s: %d previews of %d pictures, %d differ from their picture's first\n",
                    qPrintable(it.key()), it.value(), pictures.value(it.key()),
                    differ.value(it.key()));
    Window1::destroyInstance();
    return 0;
}
