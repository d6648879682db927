// The memory a full image set's previews take: a folder of N pictures of one
// shape goes through Window1::Load_folder, and the growth of the peak
// resident memory is printed with the previews' own pixel bytes.
//
//   preview_memory_bench SHAPE [N]   (N defaults to 2048)
//
// SHAPE is "photo" (JPEG, 6000 x 3840), "portrait" (JPEG, 3840 x 6000), "tiny"
// (PNG, 8 x 8), "thin" (PNG, 1 x 10), "flat" (PNG, 3000 x 1) or "half" (PNG,
// 100 x 200, the shape with the largest preview). One picture is written and
// the folder's other files are hard links to it, so each is read afresh
// without taking the disk of N pictures.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "app/file_types.h"
#include "mainwindow/window1.h"
#include "platform/dialogs.h"

namespace {

double peakMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

void resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

struct Shape {
    const char* name;
    int width, height;
    const char* format;
};

constexpr Shape kShapes[] = {
    {"photo", 6000, 3840, "JPEG"}, {"portrait", 3840, 6000, "JPEG"}, {"tiny", 8, 8, "PNG"},
    {"thin", 1, 10, "PNG"},        {"flat", 3000, 1, "PNG"},         {"half", 100, 200, "PNG"},
};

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
        std::fprintf(stderr,
                     "usage: preview_memory_bench photo|portrait|tiny|thin|flat|half [N]\n");
        return 2;
    }
    const int n = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2048;
    QTemporaryDir home;
    qputenv("VELUMA_HOME", home.path().toLocal8Bit());
    QDir().mkpath(home.path() + "/Commands/cache");
    veluma::ScriptedDialogs dialogs;

    const QString folder = home.filePath(QStringLiteral("pictures"));
    QDir().mkpath(folder);
    QImage picture(shape->width, shape->height, QImage::Format_RGB32);
    picture.fill(QColor(40, 90, 160));
    QPainter(&picture).fillRect(0, 0, shape->width / 2, shape->height / 2, QColor(200, 60, 30));
    const QString suffix = QString::fromLatin1(shape->format).toLower().replace("jpeg", "jpg");
    const QString first = folder + QStringLiteral("/0000.") + suffix;
    if (!picture.save(first, shape->format, 92)) return 1;
    for (int i = 1; i < n; ++i) {
        const QString path = folder + QStringLiteral("/%1.").arg(i, 4, 10, QChar('0')) + suffix;
        if (::link(QFile::encodeName(first).constData(), QFile::encodeName(path).constData()) != 0)
            return 1;
    }

    Window1& w = Window1::instance();
    w.thumb_res = 450;
    resetPeak();
    const double before = peakMegabytes();
    w.Load_folder(folder);
    const double peak = peakMegabytes();
    double pixelBytes = 0;
    QSize preview;
    for (int i = 1; i <= w.I_count; ++i)
        if (w.Thumb_buff[i]) {
            preview = w.Thumb_buff[i]->image().size();
            pixelBytes += w.Thumb_buff[i]->image().sizeInBytes();
        }
    std::printf("%d pictures of %d x %d (%s): previews of %d x %d, %.0f MB of preview pixels; "
                "peak memory grew by %.0f MB to %.0f MB\n",
                w.I_count, shape->width, shape->height, shape->name, preview.width(),
                preview.height(), pixelBytes / (1024.0 * 1024.0), peak - before, peak);
    Window1::destroyInstance();
    return 0;
}
