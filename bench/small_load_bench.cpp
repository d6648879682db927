// Times a small load from the folder command to the first picture drawn in
// full with its EXIF list filled, on camera-sized JPEGs of 6000 x 3840 that
// carry EXIF, with the window on screen, and splits the time: the first image
// added (the pool's start and one decode), the last image added (the
// decodes), the load command's return (the work at the end of the load), the
// first picture drawn in full, and its EXIF list filled. Beside it the
// reduced-size decode floor of the same files (djpeg -scale 1/8, as many at
// once as there are workers) and one run of exiftool on one file.
//
//   small_load_bench [images [workers [folder]]]   (default 24 images, every core)
//
// The load is the folder command's; with SMALL_LOAD_DROP set, the folder is
// dropped on the window instead.
//
// With a folder, the photographs are written there once and kept, so runs of
// different builds time the same files.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "app/file_types.h"
#include "app/my_app.h"
#include "bench/bench_home.h"
#include "bench/bench_measures.h"
#include "bench/bench_photograph.h"
#include "mainwindow/window1.h"
#include "platform/form_controls.h"
#include "platform/worker_pool.h"
#include "tests/support/scripted_dialogs.h"

namespace {

using bench::loadAverage;

// Runs the commands, at most `atOnce` at a time; the time in milliseconds.
double runAtOnce(const QString& program, const QList<QStringList>& commands, int atOnce) {
    QElapsedTimer e;
    e.start();
    QList<QProcess*> running;
    int next = 0;
    while (next < commands.size() || !running.isEmpty()) {
        while (next < commands.size() && running.size() < atOnce) {
            auto* p = new QProcess;
            p->setStandardOutputFile(QProcess::nullDevice());
            p->start(program, commands[next++]);
            running << p;
        }
        running.front()->waitForFinished(-1);
        delete running.takeFirst();
    }
    return e.nsecsElapsed() / 1e6;
}

QStringList writePhotographs(const QString& folder, int n) {
    QDir().mkpath(folder);
    QStringList files;
    bool wrote = false;
    for (int i = 0; i < n; ++i) {
        const QString path = folder + QStringLiteral("/IMG_%1.jpg").arg(i + 1, 4, 10, QChar('0'));
        if (!QFile::exists(path)) {
            wrote = true;
            if (i < 4)
                bench::photograph(6000, 3840, i).save(path, "JPEG", 92);
            else
                QFile::copy(files[i % 4], path);
        }
        files << path;
    }
    // Each file's camera model is its own name, so the list shows which file it describes.
    if (wrote)
        QProcess::execute(QStringLiteral("exiftool"),
                          QStringList{QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                                      QStringLiteral("-Model<FileName")} +
                              files);
    return files;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    FileTypes::_Initialize();
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 24;
    const int workers = argc > 2 ? std::max(0, std::atoi(argv[2])) : 0;
    const bool drop = qEnvironmentVariableIsSet("SMALL_LOAD_DROP");
    const bench::BenchHome home;
    veluma::ScriptedDialogs dialogs;

    const QString folder = argc > 3 ? QString::fromLocal8Bit(argv[3]) : home.filePath("photos");
    const QStringList files = writePhotographs(folder, n);
    veluma::setWorkerCount(workers);
    const int atOnce = veluma::workerCount();

    // The floor and the tool's start, measured before the load.
    QList<QStringList> decodes;
    for (const QString& f : files)
        decodes << QStringList{QStringLiteral("-scale"), QStringLiteral("1/8"), f};
    const QString djpeg = QStandardPaths::findExecutable(QStringLiteral("djpeg"));
    const double floor = djpeg.isEmpty() ? -1 : runAtOnce(djpeg, decodes, atOnce);
    const double tool = runAtOnce(QStringLiteral("exiftool"), {{files[0]}}, 1);

    MyApp app;
    app.mPrefs = app.MakePreferences();
    Window1& w = Window1::instance();
    w.thumb_res = 450; // the preview size a first start sets
    w.show();
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w)) std::printf("(the window did not become active)\n");
    QTest::qWait(200);

    const QString first = QStringLiteral("IMG_0001.jpg");
    const auto exifShown = [&] {
        return w.view_sb_main->value() == 1 && w.lb->Cell(0, 1) == first &&
               w.lb->Cell(3, 1) == first;
    };
    bool drawn = false;
    QObject::connect(&w, &Window1::slideDrawn, [&drawn](int code) {
        if (code == 1) drawn = true;
    });

    double firstAdded = -1, allAdded = -1, returned = -1, view = -1, exif = -1;
    QElapsedTimer t;
    QTimer poll;
    poll.setInterval(1);
    const auto look = [&] {
        const double now = t.nsecsElapsed() / 1e6;
        if (firstAdded < 0 && w.I_count >= 1) firstAdded = now;
        if (allAdded < 0 && w.I_count >= n) allAdded = now;
        if (view < 0 && drawn) view = now;
        if (exif < 0 && exifShown()) exif = now;
    };
    QObject::connect(&poll, &QTimer::timeout, look);
    t.start();
    poll.start();
    if (drop)
        w.Event_DropObject(veluma::DragItem{{folder}, 0, 0}, 0);
    else
        w.Load_folder(folder);
    look();
    returned = t.nsecsElapsed() / 1e6;
    QEventLoop loop;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if ((view >= 0 && exif >= 0) || t.elapsed() > 30000) loop.quit();
    });
    loop.exec();
    poll.stop();

    std::printf("%d images of 6000 x 3840, %s, %d workers, load average %s\n", n,
                drop ? "dropped" : "folder command", atOnce, qPrintable(loadAverage()));
    std::printf("  first image added      %7.1f ms\n", firstAdded);
    std::printf("  last image added       %7.1f ms\n", allAdded);
    std::printf("  load command returned  %7.1f ms\n", returned);
    std::printf("  first picture in full  %7.1f ms\n", view);
    std::printf("  its EXIF list filled   %7.1f ms\n", exif);
    std::printf("  floor: djpeg -scale 1/8 of the %d files, %d at once: %.1f ms\n", n, atOnce,
                floor);
    std::printf("  exiftool on one file, one run: %.1f ms\n", tool);
    Window1::destroyInstance();
    return view >= 0 && exif >= 0 ? 0 : 1;
}
