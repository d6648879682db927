// Times the step to the next image on the View page, with the window on
// screen and Right typed into the widget that holds the keyboard, on
// camera-sized JPEGs of 6000 x 3840 that carry EXIF. For each press: how long
// until the next image is on screen (its stored preview, drawn at the press),
// until its picture is drawn in full, and until its EXIF list is filled. First
// with a pause after each press, as a photographer looks at each image, then
// with the key held (a press every 33 ms, as a key repeats), with the longest
// time the window's event loop went without a turn. Beside the figures: the
// reduced-size decode floor, djpeg -scale 1/8 of one file on one core.
//
//   view_step_bench [presses [encoded]]   (default 50)
//
// With "encoded", every preview is held encoded, as those of a set beyond the
// share of previews held as made are, so each step's preview is decoded
// unless a canvas drew it last.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPainter>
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
#include "images/held_preview.h"
#include "mainwindow/window1.h"
#include "platform/form_controls.h"
#include "tests/support/scripted_dialogs.h"

namespace {

using bench::loadAverage;

struct Spread {
    double median = 0, worst = 0;
};
Spread spread(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.back()};
}

// Runs the event loop until done() holds or ms pass; true when it held.
bool runUntil(const std::function<bool()>& done, int ms = 20000) {
    return bench::runUntil(done, ms);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    FileTypes::_Initialize();
    const int presses = argc > 1 ? std::max(5, std::atoi(argv[1])) : 50;
    if (argc > 2 && qstrcmp(argv[2], "encoded") == 0) veluma::setAsMadePreviewShare(0);
    const bench::BenchHome home;
    veluma::ScriptedDialogs dialogs;

    // One image more than the presses, so every press steps on; four distinct
    // pictures, each file read afresh.
    const int n = presses + 1;
    const QString folder = home.filePath("photos");
    QDir().mkpath(folder);
    std::printf("writing %d JPEGs of 6000 x 3840 (quality 92) with EXIF ...\n", n);
    std::fflush(stdout);
    const QStringList files = bench::writePhotographs(folder, n);
    // Each file's camera model is its own name, so the list shows which file it describes.
    if (QProcess::execute(QStringLiteral("exiftool"),
                          QStringList{QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                                      QStringLiteral("-Model<FileName")} +
                              files) != 0) {
        std::printf("exiftool could not write the EXIF\n");
        return 1;
    }
    std::printf("%d cores, load average %s at the start\n", QThread::idealThreadCount(),
                qPrintable(loadAverage()));

    // The reduced-size decode floor: djpeg at 1/8 of one file, on one core.
    const QString djpeg = QStandardPaths::findExecutable(QStringLiteral("djpeg"));
    if (!djpeg.isEmpty()) {
        std::vector<double> t;
        for (int i = 0; i < 10; ++i) {
            QProcess p;
            p.setStandardOutputFile(QProcess::nullDevice());
            QElapsedTimer e;
            e.start();
            p.start(djpeg, {QStringLiteral("-scale"), QStringLiteral("1/8"), files[i % 4]});
            p.waitForFinished(-1);
            t.push_back(e.nsecsElapsed() / 1e6);
        }
        const Spread s = spread(t);
        std::printf("floor: djpeg -scale 1/8 of one 6000 x 3840 file: median %.1f ms\n", s.median);
    }

    MyApp app;
    app.mPrefs = app.MakePreferences();
    Window1& w = Window1::instance();
    w.thumb_res = 450; // the preview size a first start sets
    w.show();
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w)) std::printf("(the window did not become active)\n");

    const auto exifOf = [&w](int i) {
        const QString name = QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QChar('0'));
        return w.view_sb_main->value() == i && w.lb->Cell(0, 1) == name && w.lb->Cell(3, 1) == name;
    };
    int lastDrawn = 0;
    QObject::connect(&w, &Window1::slideDrawn, [&lastDrawn](int code) { lastDrawn = code; });

    QElapsedTimer load;
    load.start();
    w.Event_DropObject(veluma::DragItem{{folder}, 0, 0}, 0);
    if (!runUntil([&] { return lastDrawn == 1 && exifOf(1); })) {
        std::printf("the first image did not show\n");
        return 1;
    }
    std::printf("load of %d images to the first picture and its EXIF: %.0f ms\n", n,
                load.nsecsElapsed() / 1e6);
    QTest::mouseClick(w.view_cv_main, Qt::LeftButton); // the keys go to the page

    const auto press = [] {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : QApplication::activeWindow(), Qt::Key_Right);
    };

    // One press at a time, with a pause of 300 ms after the image is complete.
    std::vector<double> onScreen, full, exif;
    for (int k = 1; k <= presses; ++k) {
        const int next = k + 1;
        const QImage before = w.view_cv_main->backing().image();
        QElapsedTimer t;
        t.start();
        press();
        QCoreApplication::processEvents(); // the view's repaint
        const double drawn = t.nsecsElapsed() / 1e6;
        // The view shows another picture: neighbours are different photographs.
        const bool moved =
            w.view_sb_main->value() == next && w.view_cv_main->backing().image() != before;
        onScreen.push_back(moved ? drawn : -1);
        double fullAt = -1, exifAt = -1;
        runUntil([&] {
            if (fullAt < 0 && lastDrawn == next) fullAt = t.nsecsElapsed() / 1e6;
            if (exifAt < 0 && exifOf(next)) exifAt = t.nsecsElapsed() / 1e6;
            return fullAt >= 0 && exifAt >= 0;
        });
        full.push_back(fullAt);
        exif.push_back(exifAt);
        QTest::qWait(300);
    }
    const Spread a = spread(onScreen), b = spread(full), c = spread(exif);
    std::printf("%d single presses of Right (ms from the press):\n", presses);
    std::printf("  next image on screen (stored preview)   median %6.1f   worst %6.1f\n", a.median,
                a.worst);
    std::printf("  its picture drawn in full                median %6.1f   worst %6.1f\n", b.median,
                b.worst);
    std::printf("  its EXIF list filled                     median %6.1f   worst %6.1f\n", c.median,
                c.worst);
    if (std::count(full.begin(), full.end(), -1.0) || std::count(exif.begin(), exif.end(), -1.0))
        std::printf("  (some steps never completed)\n");

    // Held: back to the first image, then a press every 33 ms to the end.
    w.view_sb_main->setValue(1);
    runUntil([&] { return lastDrawn == 1 && exifOf(1); });
    QTest::qWait(300);
    QTimer ticks;
    QElapsedTimer since;
    double longest = 0;
    ticks.setInterval(5);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longest = std::max(longest, since.nsecsElapsed() / 1e6);
        since.restart();
    });
    std::vector<double> heldSteps;
    QElapsedTimer all;
    all.start();
    since.start();
    ticks.start();
    for (int k = 1; k <= presses; ++k) {
        QElapsedTimer t;
        t.start();
        press();
        QCoreApplication::processEvents();
        heldSteps.push_back(t.nsecsElapsed() / 1e6);
        QTest::qWait(std::max(1, 33 - int(t.elapsed())));
    }
    const double keysEnd = all.nsecsElapsed() / 1e6;
    QElapsedTimer tail;
    tail.start();
    runUntil([&] { return lastDrawn == n && exifOf(n); });
    const double settle = tail.nsecsElapsed() / 1e6;
    ticks.stop();
    longest = std::max(longest, since.nsecsElapsed() / 1e6);
    const Spread h = spread(heldSteps);
    std::printf("Right held, a press every 33 ms, %d presses in %.0f ms:\n", presses, keysEnd);
    std::printf("  each press handled and drawn          median %6.1f   worst %6.1f ms\n", h.median,
                h.worst);
    std::printf("  the last image in full with its EXIF %.0f ms after the last press\n", settle);
    std::printf("  the event loop waited at most %.0f ms\n", longest);
    std::printf("load average %s at the end\n", qPrintable(loadAverage()));
    Window1::destroyInstance();
    return 0;
}
