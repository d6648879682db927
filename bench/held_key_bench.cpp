// Right held down on the View page, on camera-sized JPEGs of 6000 x 3840: the
// key's repeats come every 33 ms from a thread of their own, as a keyboard's
// come from outside the program, so a busy window thread lets them queue
// rather than slowing them. For each run: the longest and the median time the
// view went without showing a new picture while the key was held, how many
// gaps passed 40 ms, the steps the view made, the time from the release to
// the last image drawn in full, and what each key cost the window thread: its
// time on a core, waiting for a core, and asleep (waiting on other threads).
// Runs a normal and a maximized window, at scale 1 and 2, each with the debug
// log off and on, in interleaved rounds, each run in a process of its own,
// with the load average beside each round.
//
//   held_key_bench [rounds] [presses]   (default 3 rounds of 60 presses)
//
// Run under an X server large enough for a maximized window to be large:
//   xvfb-run -a -s "-screen 0 2560x1440x24" build/bench/held_key_bench
// Where the system allows it, the repeating thread runs ahead of every other
// thread (SCHED_FIFO), so that its pace holds on a busy machine.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include <pthread.h>
#include <sched.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include "app/debug_window.h"
#include "app/file_types.h"
#include "app/my_app.h"
#include "bench/bench_home.h"
#include "bench/bench_measures.h"
#include "bench/bench_photograph.h"
#include "mainwindow/window1.h"
#include "platform/canvas.h"
#include "platform/form_controls.h"
#include "tests/support/scripted_dialogs.h"

namespace {

constexpr int kRepeatMs = 33;

// Runs the event loop until done() holds or ms pass; true when it held.
bool runUntil(const std::function<bool()>& done, int ms = 60000) {
    return bench::runUntil(done, ms);
}

// The calling thread's time on a core and waiting for one, in ms, as the
// kernel counts them.
struct Sched {
    double onCore = 0, waiting = 0;
};
Sched schedNow() {
    QFile f(QStringLiteral("/proc/thread-self/schedstat"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QList<QByteArray> v = f.readAll().split(' ');
    return {v.value(0).toDouble() / 1e6, v.value(1).toDouble() / 1e6};
}

// A few pixels across the view: tells one picture on screen from another.
quint64 fingerprint(const QImage& image) {
    quint64 h = 1469598103934665603ull;
    if (image.isNull()) return h;
    for (int i = 1; i < 64; ++i) {
        const int x = image.width() * i / 64, y = image.height() * ((i * 7) % 64) / 64;
        h = (h ^ image.pixel(x, y)) * 1099511628211ull;
    }
    return h;
}

// The times the view is painted with another picture on it, and the window
// thread's account of each key press, from its arrival to the view's step.
class Watch : public QObject {
  public:
    Watch(veluma::Canvas* view, QScrollBar* bar) : view_(view) {
        view->installEventFilter(this);
        qApp->installEventFilter(this);
        QObject::connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (pressed_.onCore < 0) return;
            const Sched now = schedNow();
            const double wall = clock.nsecsElapsed() / 1e6 - pressedAt_;
            perKey.push_back({now.onCore - pressed_.onCore, now.waiting - pressed_.waiting, wall});
            pressed_.onCore = -1;
        });
        clock.start();
    }
    QElapsedTimer clock;
    std::vector<double> shown; // ms on `clock`, one per new picture painted
    struct Key {
        double onCore, waiting, wall;
    };
    std::vector<Key> perKey;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // The key's first stop, the window, before any handler runs.
        if (e->type() == QEvent::KeyPress && o->isWindowType()) {
            pressed_ = schedNow();
            pressedAt_ = clock.nsecsElapsed() / 1e6;
        }
        if (o == view_ && e->type() == QEvent::Paint) {
            const quint64 f = fingerprint(view_->backing().image());
            if (f != last_) {
                last_ = f;
                shown.push_back(clock.nsecsElapsed() / 1e6);
            }
        }
        return false;
    }

  private:
    QPointer<veluma::Canvas> view_;
    quint64 last_ = 0;
    Sched pressed_{-1, 0};
    double pressedAt_ = 0;
};

double median(std::vector<double> v) {
    return bench::spreadOf(std::move(v)).median;
}

// One held key in this process: the window at its size, the log on or off.
int child(const QString& folder, bool maximized, bool logged, int presses) {
    veluma::ScriptedDialogs dialogs;
    MyApp app;
    app.mPrefs = app.MakePreferences();
    Window1& w = Window1::instance();
    w.thumb_res = 450; // the preview size a first start sets
    if (maximized) {
        w.showMaximized();
        // Without a window manager to honour it, maximized is the whole screen.
        w.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    } else {
        w.show();
    }
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w)) std::printf("(the window did not become active)\n");
    int lastDrawn = 0;
    double lastDrawnAt = 0;
    QElapsedTimer* clock = nullptr;
    QObject::connect(&w, &Window1::slideDrawn, [&](int code) {
        lastDrawn = code;
        if (clock) lastDrawnAt = clock->nsecsElapsed() / 1e6;
    });
    w.Event_DropObject(veluma::DragItem{{folder}, 0, 0}, 0);
    if (!runUntil([&] { return w.image_ready && lastDrawn == 1; })) {
        std::printf("the first image did not show\n");
        return 1;
    }
    if (logged) {
        debug_window::instance()->Show();
        w.debug_enable = true;
    }
    QTest::mouseClick(w.view_cv_main, Qt::LeftButton); // the keys go to the page
    QTest::qWait(500);

    Watch watch(w.view_cv_main, w.view_sb_main);
    clock = &watch.clock;
    QWindow* window = w.windowHandle();
    std::atomic<bool> released{false}, onTime{false};
    std::atomic<double> releasedAt{0};
    const double cpu0 = bench::threadCpuMs();
    std::thread keyboard([&] {
        sched_param fifo{};
        fifo.sched_priority = 1;
        onTime = pthread_setschedparam(pthread_self(), SCHED_FIFO, &fifo) == 0;
        const auto start = std::chrono::steady_clock::now();
        for (int k = 0; k < presses; ++k) {
            std::this_thread::sleep_until(start + std::chrono::milliseconds(kRepeatMs * k));
            QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                window, QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), k > 0);
        }
        // The key comes up a little before its next repeat would have come.
        std::this_thread::sleep_until(start + std::chrono::milliseconds(kRepeatMs * presses - 10));
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window, QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString());
        releasedAt = watch.clock.nsecsElapsed() / 1e6;
        released = true;
    });
    const int last = 1 + presses;
    runUntil([&] { return released.load(); });
    const double cpuHeld = bench::threadCpuMs() - cpu0;
    const double release = releasedAt.load();
    const std::vector<double> shown = watch.shown;
    const bool sharp =
        runUntil([&] { return lastDrawn == last && w.view_sb_main->value() == last; }, 10000);
    keyboard.join();

    // The gaps from the first new picture to the release.
    std::vector<double> gaps;
    for (std::size_t i = 1; i < shown.size(); ++i)
        gaps.push_back(shown[i] - shown[i - 1]);
    if (!shown.empty()) gaps.push_back(release - shown.back());
    const bench::Spread g = bench::spreadOf(gaps);
    const int over =
        static_cast<int>(std::count_if(gaps.begin(), gaps.end(), [](double v) { return v >= 40; }));
    const double toSharp = sharp ? std::max(0.0, lastDrawnAt - release) : -1;
    std::vector<double> onCore, waiting, asleep;
    for (const Watch::Key& k : watch.perKey) {
        onCore.push_back(k.onCore);
        waiting.push_back(k.waiting);
        asleep.push_back(std::max(0.0, k.wall - k.onCore - k.waiting));
    }
    std::printf("RESULT %.1f %.1f %d %.1f %d %d %.2f %.1f %.1f %.1f %d %dx%d@%g\n", g.most,
                g.median, over, toSharp, w.view_sb_main->value() - 1, presses, cpuHeld / presses,
                median(onCore), median(waiting), median(asleep), onTime ? 1 : 0,
                w.view_cv_main->width(), w.view_cv_main->height(),
                w.view_cv_main->devicePixelRatioF());
    std::fflush(stdout);
    if (logged) {
        w.debug_enable = false;
        delete debug_window::instance();
    }
    Window1::destroyInstance();
    return 0;
}

struct Config {
    const char* name;
    bool maximized;
    const char* scale;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    if (argc > 5 && QByteArray(argv[1]) == "--child") {
        QApplication qapp(argc, argv);
        FileTypes::_Initialize();
        const bench::BenchHome home;
        return child(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]) == "1",
                     QByteArray(argv[4]) == "1", std::atoi(argv[5]));
    }
    QApplication qapp(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int presses = argc > 2 ? std::max(5, std::atoi(argv[2])) : 60;
    const bench::BenchHome home;
    const QString folder = home.filePath("photos");
    QDir().mkpath(folder);
    // One image more than the presses, so every press steps on; four distinct
    // pictures, neighbours always different.
    const int n = presses + 1;
    std::printf("writing %d JPEGs of 6000 x 3840 (quality 92) ...\n", n);
    std::fflush(stdout);
    bench::writePhotographs(folder, n);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    std::printf("%d cores, platform %s, screen %dx%d; Right held for %d presses, one every %d "
                "ms\n",
                QThread::idealThreadCount(), qPrintable(QGuiApplication::platformName()),
                screen.width(), screen.height(), presses, kRepeatMs);
    std::printf("gaps: between new pictures on the view while the key is held (ms); sharp: from "
                "the release to the last image in full; per key, on the window thread: on a "
                "core / waiting for one / asleep (ms, medians)\n");
    const Config configs[] = {{"normal", false, "1"},
                              {"maximized", true, "1"},
                              {"scale 2", false, "2"},
                              {"scale 2 maximized", true, "2"}};
    constexpr int kConfigs = 4;
    std::vector<double> longest[kConfigs][2], sharpest[kConfigs][2];
    for (int r = 0; r < rounds; ++r) {
        std::printf("round %d, load average %s\n", r + 1, qPrintable(bench::loadAverage()));
        std::fflush(stdout);
        for (int c = 0; c < kConfigs; ++c) {
            for (int l = 0; l < 2; ++l) {
                // The order changes from round to round.
                const int ci = (c + r) % kConfigs;
                const Config& cfg = configs[ci];
                const bool logged = (l + r) % 2 == 1;
                QProcess p;
                QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(cfg.scale));
                p.setProcessEnvironment(env);
                p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
                p.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--child"), folder, cfg.maximized ? "1" : "0",
                         logged ? "1" : "0", QString::number(presses)});
                p.waitForFinished(-1);
                const QByteArray out = p.readAllStandardOutput();
                const int at = out.indexOf("RESULT ");
                if (at < 0) {
                    std::printf("  %-18s log %-3s failed: %s\n", cfg.name, logged ? "on" : "off",
                                out.constData());
                    continue;
                }
                const QList<QByteArray> v = out.mid(at + 7).trimmed().split(' ');
                const auto num = [&v](int k) { return v.value(k).toDouble(); };
                longest[ci][logged].push_back(num(0));
                sharpest[ci][logged].push_back(num(3));
                std::printf("  %-18s log %-3s view %-14s gaps longest %5.1f median %4.1f, %2d "
                            "of 40+; sharp %5.1f; steps %d/%d; per key %.1f / %.1f / %.1f%s\n",
                            cfg.name, logged ? "on" : "off", v.value(11).constData(), num(0),
                            num(1), v.value(2).toInt(), num(3), v.value(4).toInt(),
                            v.value(5).toInt(), num(7), num(8), num(9),
                            v.value(10) == "1" ? "" : " (keys not on time)");
                std::fflush(stdout);
            }
        }
    }
    std::printf(
        "Over %d rounds, the worst of each (goals: gaps under 40 ms, sharp within 60 ms):\n",
        rounds);
    for (int c = 0; c < kConfigs; ++c)
        for (int l = 0; l < 2; ++l) {
            if (longest[c][l].empty()) continue;
            std::printf("  %-18s log %-3s longest gap %5.1f ms, sharp after %5.1f ms\n",
                        configs[c].name, l ? "on" : "off", bench::spreadOf(longest[c][l]).most,
                        bench::spreadOf(sharpest[c][l]).most);
        }
    std::printf("load average %s at the end\n", qPrintable(bench::loadAverage()));
    return 0;
}
