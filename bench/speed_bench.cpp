// Times, in one run on generated 6000 x 4000 JPEGs, the work a photographer
// waits for: loading a folder through the real folder load (on the worker
// pool, on one worker, and on the pool with the debug log on), a 5 x 4 contact
// sheet written to page files at 300 dpi, a page layout of 8 frames a page
// written at 300 dpi (96 frames at most, as a layout holds 99), and Export &
// Scale at 1280 x 960. The previous path (whole decodes, one worker) runs on
// part of the set for comparison. Every peer runs on the same number of cores
// as the pool: the floor (djpeg decoding each file at the reduced size the
// work needs, as many at once as there are workers) beside each figure, and
// where they are installed vipsthumbnail (that many processes of one thread)
// for the export and montage (reading at the cells' reduced size) for a sheet.
// Prints milliseconds per image and the longest the window's event loop
// waited during each run. Export & Scale and vipsthumbnail also run with the
// disk busy: dd writing a GiB at a time beside them, each synced, as on a disk
// that others share.
//
//   speed_bench [N [cores [load | export [rounds]]]]
//     default 200 images on every core; "load" times the loads alone;
//     "export" times Export & Scale beside vipsthumbnail alone, in rounds
//     (default 5) that interleave the quiet and the busy disk, and gives the
//     medians and ranges

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/debug_window.h"
#include "app/file_types.h"
#include "bench/bench_photograph.h"
#include "export/scale_image.h"
#include "images/picture_reader.h"
#include "mainwindow/window1.h"
#include "platform/printing.h"
#include "platform/worker_pool.h"
#include "tests/support/scripted_dialogs.h"

namespace {

// Peak resident memory since the last reset, in megabytes (VmHWM).
double peakMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& row : status.readAll().split('\n'))
        if (row.startsWith("VmHWM:"))
            return row.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

void resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// CPU time of the calling thread, in milliseconds.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Measures how long the event loop of the window thread goes without a turn
// while work runs (a 10 ms timer notes the longest gap between its ticks), and
// how much of the window thread's own time the work takes.
struct LoopWatch {
    QTimer timer;
    QElapsedTimer since;
    double longest = 0;
    double busy = 0;
    LoopWatch() {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            longest = std::max(longest, double(since.nsecsElapsed()) / 1e6);
            since.restart();
        });
    }
    double run(const std::function<void()>& work) {
        longest = 0;
        since.start();
        timer.start();
        const auto start = std::chrono::steady_clock::now();
        const double cpu = threadCpuMs();
        work();
        busy = threadCpuMs() - cpu;
        const double took = msSince(start);
        timer.stop();
        longest = std::max(longest, double(since.nsecsElapsed()) / 1e6);
        return took;
    }
};

void line(const char* what, double msPerImage, double longestWait = -1) {
    if (longestWait >= 0)
        std::printf("  %-52s %8.1f ms per image   (event loop waited at most %.0f ms)\n", what,
                    msPerImage, longestWait);
    else
        std::printf("  %-52s %8.1f ms per image\n", what, msPerImage);
    std::fflush(stdout);
}

QString loadAverage() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

// Runs an outside tool; the time in milliseconds, or -1 when it failed.
double runTool(const QString& program, const QStringList& args,
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardOutputFile(QProcess::nullDevice());
    const auto start = std::chrono::steady_clock::now();
    p.start(program, args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return -1;
    return msSince(start);
}

// Runs the commands, at most `cores` at once; the time in milliseconds, or -1
// when one failed.
double runAtOnce(const QString& program, const QList<QStringList>& commands, int cores,
                 const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::unique_ptr<QProcess>> running;
    int next = 0;
    bool failed = false;
    while (next < commands.size() || !running.empty()) {
        while (next < commands.size() && static_cast<int>(running.size()) < cores) {
            auto p = std::make_unique<QProcess>();
            p->setProcessEnvironment(env);
            p->setStandardOutputFile(QProcess::nullDevice());
            p->setStandardErrorFile(QProcess::nullDevice());
            p->start(program, commands[next++]);
            running.push_back(std::move(p));
        }
        running.front()->waitForFinished(-1);
        for (auto it = running.begin(); it != running.end();) {
            if ((*it)->state() != QProcess::NotRunning) {
                ++it;
                continue;
            }
            failed |= (*it)->exitStatus() != QProcess::NormalExit || (*it)->exitCode() != 0;
            it = running.erase(it);
        }
    }
    return failed ? -1 : msSince(start);
}

// The reduced-size decode floor: djpeg at the scale on every file, `cores` at once.
double djpegFloor(const QStringList& files, const char* scale, int cores) {
    const QString djpeg = QStandardPaths::findExecutable(QStringLiteral("djpeg"));
    if (djpeg.isEmpty()) return -1;
    QList<QStringList> commands;
    for (const QString& f : files)
        commands << QStringList{QStringLiteral("-scale"), QString::fromLatin1(scale),
                                QStringLiteral("-outfile"), QStringLiteral("/dev/null"), f};
    return runAtOnce(djpeg, commands, cores);
}

void floorLine(const char* what, double floorMs, int n, double msPerImage) {
    if (floorMs < 0) {
        std::printf("  (djpeg is not installed)\n");
        return;
    }
    line(what, floorMs / n);
    std::printf("    the run takes %.2f times the floor\n", msPerImage / (floorMs / n));
}

// CPU time of the whole process (every thread), in milliseconds.
double processCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// Keeps the disk busy for as long as it lives: dd writes a GiB into file and
// syncs it, again and again, so other writers' syncs queue behind it as on a
// disk that others share. The file is removed at the end.
class BusyDisk {
  public:
    explicit BusyDisk(const QString& file) : file_(QFile::encodeName(file)) {
        dd_ = QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("dd")));
        if (!dd_.isEmpty()) writer_ = std::thread([this] { loop(); });
    }
    ~BusyDisk() {
        stop_ = true;
        if (writer_.joinable()) writer_.join();
        ::unlink(file_.constData());
    }
    BusyDisk(const BusyDisk&) = delete;
    BusyDisk& operator=(const BusyDisk&) = delete;
    bool running() const { return !dd_.isEmpty(); }
    int gibWritten() const { return written_; }

  private:
    void loop() {
        const QByteArray of = "of=" + file_;
        while (!stop_) {
            char* const args[] = {
                const_cast<char*>(dd_.constData()), const_cast<char*>("if=/dev/zero"),
                const_cast<char*>(of.constData()),  const_cast<char*>("bs=1M"),
                const_cast<char*>("count=1024"),    const_cast<char*>("conv=fdatasync"),
                const_cast<char*>("status=none"),   nullptr};
            pid_t child = 0;
            if (::posix_spawn(&child, dd_.constData(), nullptr, nullptr, args, environ) != 0)
                return;
            int status = 0;
            while (::waitpid(child, &status, WNOHANG) == 0) {
                if (stop_) {
                    ::kill(child, SIGTERM);
                    ::waitpid(child, &status, 0);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return;
            ++written_;
        }
    }

    QByteArray file_, dd_;
    std::atomic<bool> stop_{false};
    std::atomic<int> written_{0};
    std::thread writer_;
};

// vipsthumbnail at 1280 x 960 on the files into out, as many processes of one
// thread as there are cores, each on its share of the files; the time in
// milliseconds, or -1 when it failed.
double vipsRun(const QString& vips, const QStringList& files, int cores, const QString& out) {
    QDir().mkpath(out);
    QProcessEnvironment one = QProcessEnvironment::systemEnvironment();
    one.insert(QStringLiteral("VIPS_CONCURRENCY"), QStringLiteral("1"));
    QList<QStringList> shares;
    for (int c = 0; c < cores; ++c) {
        QStringList share{QStringLiteral("--size"), QStringLiteral("1280x960"),
                          QStringLiteral("-o"), out + QStringLiteral("/%s.jpg")};
        for (qsizetype i = c; i < files.size(); i += cores)
            share << files[i];
        shares << share;
    }
    return runAtOnce(vips, shares, cores, one);
}

// The median of the values and their range.
struct Spread {
    double median = 0, least = 0, most = 0;
};
Spread spreadOf(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    const size_t k = values.size() / 2;
    const double median = values.size() % 2 ? values[k] : (values[k - 1] + values[k]) / 2;
    return {median, values.front(), values.back()};
}

// One Export & Scale of the images and one vipsthumbnail run on their files,
// each into a fresh folder that is removed afterwards, on a quiet disk or a
// busy one; milliseconds per image, and the cores the export kept busy.
struct ExportPair {
    double exportMs = -1, vipsMs = -1, exportCores = 0;
    double windowMs = 0; // of the window thread's own work, per image
    int gibWritten = 0;  // by dd beside them
};
ExportPair exportBesideVips(const std::function<double(const QString&)>& exportRun,
                            const QString& vips, const QStringList& files, int cores,
                            const QString& scratch, bool busy, bool vipsFirst) {
    ExportPair pair;
    const double n = files.size();
    std::unique_ptr<BusyDisk> disk;
    if (busy) disk = std::make_unique<BusyDisk>(scratch + QStringLiteral("/busy.bin"));
    const auto copies = [&] {
        const auto start = std::chrono::steady_clock::now();
        const double cpu = processCpuMs(), window = threadCpuMs();
        pair.exportMs = exportRun(scratch + QStringLiteral("/copies")) / n;
        pair.windowMs = (threadCpuMs() - window) / n;
        pair.exportCores = (processCpuMs() - cpu) / msSince(start);
        QDir(scratch + QStringLiteral("/copies")).removeRecursively();
    };
    const auto thumbnails = [&] {
        if (vips.isEmpty()) return;
        const double t = vipsRun(vips, files, cores, scratch + QStringLiteral("/vips"));
        pair.vipsMs = t < 0 ? -1 : t / n;
        QDir(scratch + QStringLiteral("/vips")).removeRecursively();
    };
    if (vipsFirst) thumbnails();
    copies();
    if (!vipsFirst) thumbnails();
    if (disk) pair.gibWritten = disk->gibWritten();
    return pair;
}

void pairLine(const char* disk, const ExportPair& p) {
    std::printf("  %-10s Export & Scale %7.1f ms per image (%.1f cores busy, the window "
                "thread %.1f ms), vipsthumbnail %7.1f ms per image: %.2f times faster\n",
                disk, p.exportMs, p.exportCores, p.windowMs, p.vipsMs,
                p.vipsMs > 0 ? p.vipsMs / p.exportMs : 0.0);
    std::fflush(stdout);
}

void untick(veluma::CheckBox* box) {
    const QSignalBlocker quiet(box);
    box->setValue(false);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FileTypes::_Initialize();
    const int n = argc > 1 ? std::max(20, std::atoi(argv[1])) : 200;
    const int cores =
        argc > 2 && std::atoi(argv[2]) > 0 ? std::atoi(argv[2]) : QThread::idealThreadCount();
    const bool loadsAlone = argc > 3 && QByteArray(argv[3]) == "load";
    const bool exportAlone = argc > 3 && QByteArray(argv[3]) == "export";
    const int rounds = exportAlone && argc > 4 ? std::max(1, std::atoi(argv[4])) : 5;
    QTemporaryDir home;
    qputenv("VELUMA_HOME", home.filePath("veluma").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
    QDir().mkpath(home.filePath("veluma/Commands/cache"));
    veluma::ScriptedDialogs dialogs;
    veluma::PrinterSetup::setNoPrinterForTesting(false);

    const QString folder = home.filePath("photos");
    QDir().mkpath(folder);
    std::printf("writing %d JPEGs of 6000 x 4000 (quality 92) ...\n", n);
    std::fflush(stdout);
    QStringList files;
    for (int i = 0; i < n; ++i) {
        const QString path = folder + QStringLiteral("/IMG_%1.jpg").arg(i, 4, 10, QChar('0'));
        if (i < 4)
            bench::photograph(6000, 4000, i).save(path, "JPEG", 92);
        else if (::link(QFile::encodeName(files[i % 4]).constData(),
                        QFile::encodeName(path).constData()) != 0)
            QFile::copy(files[i % 4], path); // four distinct pictures, each file read afresh
        files << path;
    }
    std::printf("%d workers and peers on %d cores (of %d), load average %s at the start\n", cores,
                cores, QThread::idealThreadCount(), qPrintable(loadAverage()));
    veluma::setWorkerCount(cores);

    Window1& w = Window1::instance();
    w.thumb_res = 450;
    LoopWatch watch;
    const auto emptySet = [&w] {
        w.I_count = 0;
        w.image_ready = false;
    };
    // Export & Scale at 1280 x 960 of the ungraded images into out, through
    // the window's OK button; the time in milliseconds.
    const auto exportRun = [&](const QString& out) {
        Scale_Image& s = Scale_Image::instance();
        s.Show();
        s.GN->setValue(true);
        s.Size_button[3]->setValue(true);
        QDir().mkpath(out);
        dialogs.answerPath(out);
        return watch.run([&] { s.PushButton1->click(); });
    };
    const QString vips = QStandardPaths::findExecutable(QStringLiteral("vipsthumbnail"));

    // Loading: the real folder load, on the pool and on one worker.
    std::printf("Loading the folder (%d images):\n", n);
    emptySet();
    veluma::setWorkerCount(cores);
    resetPeak();
    const double before = peakMegabytes();
    const double poolLoad = watch.run([&] { w.Load_folder(folder); }) / n;
    const double poolWait = watch.longest;
    const double poolPeak = peakMegabytes();
    const double poolBusy = watch.busy / n;
    if (exportAlone) {
        line("worker pool", poolLoad, poolWait);
        if (w.I_count != n) std::printf("  (the set holds %d images, not %d)\n", w.I_count, n);
        if (vips.isEmpty()) std::printf("  (vipsthumbnail is not installed)\n");
        std::printf("Export & Scale at 1280 x 960 beside vipsthumbnail --size 1280x960 (%d "
                    "processes of one thread), %d rounds of a quiet and a busy disk:\n",
                    cores, rounds);
        for (int i = 1; i <= n; ++i)
            w.thumb_grade[i] = 0;
        std::vector<double> ratios[2], exports[2], thumbs[2], busyCores[2];
        for (int r = 0; r < rounds; ++r) {
            std::printf(" round %d (load average %s):\n", r + 1, qPrintable(loadAverage()));
            for (int k = 0; k < 2; ++k) {
                // The quiet and the busy disk, and the two programs, take turns at going first.
                const bool busy = (k + r) % 2 == 1;
                const ExportPair p =
                    exportBesideVips(exportRun, vips, files, cores, home.path(), busy, r % 2 == 1);
                pairLine(busy ? "busy disk" : "quiet disk", p);
                if (busy && p.gibWritten == 0)
                    std::printf("    (dd wrote no whole GiB beside it)\n");
                exports[busy].push_back(p.exportMs);
                busyCores[busy].push_back(p.exportCores);
                if (p.vipsMs > 0) {
                    thumbs[busy].push_back(p.vipsMs);
                    ratios[busy].push_back(p.vipsMs / p.exportMs);
                }
            }
        }
        for (const bool busy : {false, true}) {
            const Spread e = spreadOf(exports[busy]), v = spreadOf(thumbs[busy]),
                         q = spreadOf(ratios[busy]), c = spreadOf(busyCores[busy]);
            std::printf("%s disk, medians (ranges) of %d rounds:\n", busy ? "Busy" : "Quiet",
                        rounds);
            std::printf("  Export & Scale  %7.1f ms per image (%.1f-%.1f), %.1f cores busy "
                        "(%.1f-%.1f)\n",
                        e.median, e.least, e.most, c.median, c.least, c.most);
            if (!ratios[busy].empty()) {
                std::printf("  vipsthumbnail   %7.1f ms per image (%.1f-%.1f)\n", v.median, v.least,
                            v.most);
                std::printf("  Export & Scale is %.2f times faster (%.2f-%.2f)\n", q.median,
                            q.least, q.most);
            }
        }
        std::printf("load average %s at the end\n", qPrintable(loadAverage()));
        Window1::destroyInstance();
        return 0;
    }
    emptySet();
    veluma::setWorkerCount(1);
    const double oneLoad = loadsAlone ? 0 : watch.run([&] { w.Load_folder(folder); }) / n;
    const double oneWait = watch.longest;
    veluma::setWorkerCount(cores);
    // With the debug log on, as pre-release versions start.
    emptySet();
    debug_window::instance()->Show();
    w.debug_enable = true;
    const double loggedLoad = watch.run([&] { w.Load_folder(folder); }) / n;
    const double loggedWait = watch.longest;
    w.debug_enable = false;
    delete debug_window::instance();
    const double loadFloor = djpegFloor(files, "1/8", cores);
    line("worker pool", poolLoad, poolWait);
    std::printf("  (of which the window thread works %.1f ms per image)\n", poolBusy);
    if (!loadsAlone) {
        line("one worker", oneLoad, oneWait);
        std::printf("  the pool loads %.1f times faster\n", oneLoad / poolLoad);
    }
    line("worker pool with the debug log on", loggedLoad, loggedWait);
    std::printf("  the log costs %.2f times the load without it\n", loggedLoad / poolLoad);
    floorLine("floor: djpeg -scale 1/8", loadFloor, n, poolLoad);
    std::printf("  peak memory %.0f MB with the set of %d previews (%.0f MB before)\n", poolPeak,
                w.I_count, before);
    if (w.I_count != n) std::printf("  (the set holds %d images, not %d)\n", w.I_count, n);
    if (loadsAlone) {
        std::printf("load average %s at the end\n", qPrintable(loadAverage()));
        Window1::destroyInstance();
        return 0;
    }

    // Letter paper, a quarter inch of margin all round.
    w.pagesetup->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                           QMarginsF(18, 18, 18, 18), QPageLayout::Point));
    w.page_dpi = 300;
    w.print_file_page_margins = false;
    const QString pages = home.filePath("pages");
    QDir().mkpath(pages);

    // The previous path: every picture decoded whole, one worker.
    const auto previous = [cores](bool on) {
        veluma::setFullSizeDecoding(on);
        veluma::setWorkerCount(on ? 1 : cores);
    };

    // A 5 x 4 contact sheet to page files at 300 dpi.
    w.TabPanel1->setValue(Window1::ContactSheetPage);
    w.row_cnt = 4;
    w.col_cnt = 5;
    const int sheets = (n + 19) / 20;
    const auto sheetRun = [&](int last) {
        return watch.run([&] {
            w.page_folder = pages + QStringLiteral("/Sheet");
            w.print_first_page = 1;
            w.print_last_page = last;
            w.panel_contact_sheet(veluma::kFile);
        });
    };
    std::printf("Contact sheet 5 x 4 to page files at 300 dpi (%d sheets):\n", sheets);
    resetPeak();
    const double sheet = sheetRun(sheets) / n;
    const double sheetPeak = peakMegabytes();
    const double sheetWait = watch.longest;
    previous(true);
    const double sheetBefore = sheetRun(std::min(2, sheets)) / std::min(40, n);
    const double sheetBeforeWait = watch.longest;
    previous(false);
    line("reduced decodes on the worker pool", sheet, sheetWait);
    line("whole decodes, one worker (first sheets)", sheetBefore, sheetBeforeWait);
    std::printf("  %.1f times faster\n", sheetBefore / sheet);
    floorLine("floor: djpeg -scale 1/8", djpegFloor(files, "1/8", cores), n, sheet);
    {
        const QImage first(pages + QStringLiteral("/Sheet_01.jpg"));
        std::printf("  (page files of %d x %d pixels; peak memory %.0f MB on the pool)\n",
                    first.width(), first.height(), sheetPeak);
    }

    // A page layout of 8 frames a page (2 across, 4 down) to page files at 300 dpi.
    w.TabPanel1->setValue(Window1::PageLayoutPage);
    for (veluma::CheckBox* box : {w.pl_drop_shadow, w.pl_auto_level, w.pl_background,
                                  w.pl_watermark, w.pl_page_caption, w.pl_punch_off})
        untick(box);
    w.layout_pointer = 0;
    w.text_pointer = 0;
    // A layout holds at most 99 frames: twelve pages of eight.
    const int frames = std::min(n, 96);
    for (int i = 1; i <= frames; ++i) {
        const int slot = veluma::takeFrameSlot(w);
        const int k = (i - 1) % 8;
        w.box[slot]->loader((i - 1) / 8 + 1, 12 + (k % 2) * 276, 12 + (k / 2) * 180, 0, 252, 162, i,
                            0, 0, 0, 0, 1, 1, 0, 0, QString());
    }
    w.layout_page_count = (frames + 7) / 8;
    const auto layoutRun = [&](int last) {
        return watch.run([&] {
            w.page_folder = pages + QStringLiteral("/Layout");
            w.print_first_page = 1;
            w.print_last_page = last;
            w.window_refresh = true;
            w.panel_page_layout(1, veluma::kFile);
        });
    };
    std::printf("Page layout, 8 frames a page, to page files at 300 dpi (%d pages, %d frames):\n",
                w.layout_page_count, frames);
    const double layout = layoutRun(w.layout_page_count) / frames;
    const double layoutWait = watch.longest;
    previous(true);
    const double layoutBefore = layoutRun(std::min(3, w.layout_page_count)) / std::min(24, frames);
    const double layoutBeforeWait = watch.longest;
    previous(false);
    line("reduced decodes on the worker pool", layout, layoutWait);
    line("whole decodes, one worker (first pages)", layoutBefore, layoutBeforeWait);
    std::printf("  %.1f times faster\n", layoutBefore / layout);

    // Export & Scale at 1280 x 960, through the window's OK button.
    for (int i = 1; i <= n; ++i)
        w.thumb_grade[i] = 0;
    std::printf("Export & Scale at 1280 x 960:\n");
    const double exported = exportRun(home.filePath("copies")) / n;
    const double exportWait = watch.longest;
    for (int i = 21; i <= n; ++i)
        w.thumb_grade[i] = 1; // the previous path on the first 20 only
    previous(true);
    const double exportBefore = exportRun(home.filePath("copies-before")) / 20;
    previous(false);
    veluma::setWorkerCount(1);
    for (int i = 1; i <= n; ++i)
        w.thumb_grade[i] = 0;
    const double exportOne = exportRun(home.filePath("copies-one")) / n;
    veluma::setWorkerCount(cores);
    line("reduced decodes on the worker pool", exported, exportWait);
    line("reduced decodes, one worker", exportOne);
    line("whole decodes, one worker (first 20)", exportBefore);
    floorLine("floor: djpeg -scale 1/4", djpegFloor(files, "1/4", cores), n, exported);

    // The same work by other programs, where they are installed.
    const QString montage = QStandardPaths::findExecutable(QStringLiteral("montage"));
    if (!vips.isEmpty()) {
        const double t = vipsRun(vips, files, cores, home.filePath("vips"));
        if (t >= 0) {
            std::printf("  vipsthumbnail --size 1280x960, %d processes of one thread:\n", cores);
            line("vipsthumbnail", t / n);
            std::printf("  Export & Scale on the pool is %.2f times faster\n", (t / n) / exported);
            std::printf("  with the disk busy (dd writing and syncing a GiB at a time beside "
                        "them):\n");
            pairLine("busy disk",
                     exportBesideVips(exportRun, vips, files, cores, home.path(), true, false));
        } else {
            std::printf("  vipsthumbnail failed\n");
        }
    } else {
        std::printf("  (vipsthumbnail is not installed)\n");
    }
    if (!montage.isEmpty()) {
        // One sheet of 20 cells of about the contact sheet's cell size at 300 dpi.
        const QStringList sheetArgs =
            files.mid(0, 20) +
            QStringList{QStringLiteral("-tile"),     QStringLiteral("5x4"),
                        QStringLiteral("-geometry"), QStringLiteral("450x300+15+15"),
                        QStringLiteral("-density"),  QStringLiteral("300"),
                        QStringLiteral("-define"),   QStringLiteral("jpeg:size=450x300"),
                        home.filePath("montage.jpg")};
        // Reading each file at the cells' reduced size, on the pool's cores.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MAGICK_THREAD_LIMIT"), QString::number(cores));
        double t = runTool(montage, sheetArgs, env);
        if (t < 0) {
            std::printf("  montage fails on one 5 x 4 sheet under its default resource limits;\n"
                        "  again with limits of its own (memory 4 GiB, map 8 GiB, disk 32 GiB):\n");
            QFile policy(home.filePath("policy.xml"));
            if (policy.open(QIODevice::WriteOnly))
                policy.write("<policymap>\n"
                             "  <policy domain=\"resource\" name=\"memory\" value=\"4GiB\"/>\n"
                             "  <policy domain=\"resource\" name=\"map\" value=\"8GiB\"/>\n"
                             "  <policy domain=\"resource\" name=\"disk\" value=\"32GiB\"/>\n"
                             "</policymap>\n");
            policy.close();
            env.insert(QStringLiteral("MAGICK_CONFIGURE_PATH"), home.path());
            t = runTool(montage, sheetArgs, env);
        }
        if (t >= 0) {
            line("montage, one 5 x 4 sheet, reading at 450 x 300", t / 20);
            std::printf("  the contact sheet file run is %.0f times faster per image\n",
                        (t / 20) / sheet);
        } else {
            std::printf("  montage failed on one 5 x 4 sheet\n");
        }
    } else {
        std::printf("  (montage is not installed)\n");
    }
    std::printf("load average %s at the end\n", qPrintable(loadAverage()));
    Window1::destroyInstance();
    return 0;
}
