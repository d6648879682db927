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
// waited during each run. Export & Scale and vipsthumbnail write equal
// copies (quality 100, 4:2:0 chroma, each file synced) with the peer at the
// workers' priority; they also run with the disk busy: dd writing a GiB at a
// time beside them, each synced, as on a disk that others share.
//
//   speed_bench [N [cores [load | export [rounds]]]]
//     default 200 images on every core (cores 0). "load" times the loads
//     alone, in rounds (default 6) of a load with the debug log off and one
//     with it on, taking turns at going first, and gives the medians and
//     ranges of their times and CPU. "export" times Export & Scale beside
//     vipsthumbnail alone, in rounds (default 6) that interleave the quiet and
//     the busy disk and alternate which program goes first, and gives the
//     medians and ranges. vipsthumbnail is found on PATH (Debian's
//     libvips-tools, which the program does not need); scripts/bench builds
//     and runs this.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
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
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/debug_window.h"
#include "app/file_types.h"
#include "bench/bench_measures.h"
#include "bench/bench_photograph.h"
#include "export/scale_image.h"
#include "images/picture_reader.h"
#include "mainwindow/window1.h"
#include "platform/printing.h"
#include "platform/worker_pool.h"
#include "tests/support/scripted_dialogs.h"

namespace {

using bench::childrenCpuMs;
using bench::loadAverage;
using bench::msSince;
using bench::processCpuMs;
using bench::runAtOnce;
using bench::Spread;
using bench::spreadOf;

using bench::threadCpuMs;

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
    // The CPU time of the dd runs that ended, in milliseconds: they count
    // among this process's ended children.
    double cpuMs() const { return cpuUs_ / 1e3; }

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
            rusage used{};
            while (::wait4(child, &status, WNOHANG, &used) == 0) {
                if (stop_) {
                    ::kill(child, SIGTERM);
                    ::wait4(child, &status, 0, &used);
                    count(used);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            count(used);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return;
            ++written_;
        }
    }

    void count(const rusage& u) {
        cpuUs_ += (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000000LL + u.ru_utime.tv_usec +
                  u.ru_stime.tv_usec;
    }

    QByteArray file_, dd_;
    std::atomic<bool> stop_{false};
    std::atomic<int> written_{0};
    std::atomic<long long> cpuUs_{0};
    std::thread writer_;
};

// Syncs files to the disk on 64 threads, as many as Export & Scale's disk
// threads, in the order they are handed in.
class FileSyncs {
  public:
    FileSyncs() {
        for (int t = 0; t < 64; ++t)
            threads_.emplace_back([this] { work(); });
    }
    ~FileSyncs() { finish(); }
    FileSyncs(const FileSyncs&) = delete;
    FileSyncs& operator=(const FileSyncs&) = delete;
    void add(const QByteArray& file) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            waiting_.push_back(file);
        }
        more_.notify_one();
    }
    // Waits until every file handed in is synced; the number synced, or -1
    // when one could not be.
    int finish() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        more_.notify_all();
        for (std::thread& t : threads_)
            if (t.joinable()) t.join();
        return ok_ ? synced_.load() : -1;
    }

  private:
    void work() {
        for (;;) {
            QByteArray file;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                more_.wait(lock, [this] { return done_ || !waiting_.empty(); });
                if (waiting_.empty()) return;
                file = waiting_.front();
                waiting_.pop_front();
            }
            const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0 || ::fsync(fd) != 0) ok_ = false;
            if (fd >= 0) ::close(fd);
            ++synced_;
        }
    }
    std::mutex mutex_;
    std::condition_variable more_;
    std::deque<QByteArray> waiting_;
    bool done_ = false;
    std::atomic<bool> ok_{true};
    std::atomic<int> synced_{0};
    std::vector<std::thread> threads_;
};

// Hands each file written into the folder to the syncs the moment its writer
// closes it (or moves it into place), as Export & Scale syncs each copy once
// it is encoded.
class SyncOnClose {
  public:
    SyncOnClose(const QString& folder, FileSyncs& syncs)
        : folder_(QFile::encodeName(folder)), syncs_(syncs) {
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0 &&
            inotify_add_watch(fd_, folder_.constData(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0) {
            ::close(fd_);
            fd_ = -1;
        }
        if (fd_ >= 0) reader_ = std::thread([this] { read(); });
    }
    ~SyncOnClose() { finish(); }
    SyncOnClose(const SyncOnClose&) = delete;
    SyncOnClose& operator=(const SyncOnClose&) = delete;
    bool watching() const { return fd_ >= 0; }
    // Hands on the files closed so far and stops; the number handed on.
    int finish() {
        stop_ = true;
        if (reader_.joinable()) reader_.join();
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        return handed_;
    }

  private:
    void read() {
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            // Every close so far is queued by the time stop_ is seen, so one
            // more read after it takes the last.
            const bool last = stop_;
            pollfd p{fd_, POLLIN, 0};
            ::poll(&p, 1, last ? 0 : 20);
            for (;;) {
                const ssize_t got = ::read(fd_, buffer, sizeof buffer);
                if (got <= 0) break;
                for (ssize_t at = 0; at < got;) {
                    const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                    if (e->len > 0) {
                        syncs_.add(folder_ + '/' + QByteArray(e->name));
                        ++handed_;
                    }
                    at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
                }
            }
            if (last) return;
        }
    }
    QByteArray folder_;
    FileSyncs& syncs_;
    int fd_ = -1;
    std::atomic<bool> stop_{false};
    int handed_ = 0;
    std::thread reader_;
};

// vipsthumbnail at 1280 x 960 on the files into out, writing what Export &
// Scale writes: JPEG quality 100 with 4:2:0 chroma, no metadata carried over,
// each file synced to the disk as soon as it is written. As many processes of
// one thread as there are cores, each on its share of the files, each as much
// nicer than the program as Export & Scale's workers. The time in
// milliseconds, or -1 when it failed or a copy was not synced.
double vipsRun(const QString& vips, const QStringList& files, int cores, const QString& out) {
    QDir().mkpath(out);
    QProcessEnvironment one = QProcessEnvironment::systemEnvironment();
    one.insert(QStringLiteral("VIPS_CONCURRENCY"), QStringLiteral("1"));
    QList<QStringList> shares;
    for (int c = 0; c < cores; ++c) {
        QStringList share{QStringLiteral("--size"), QStringLiteral("1280x960"),
                          QStringLiteral("-o"),
                          out + QStringLiteral("/%s.jpg[Q=100,subsample-mode=on,strip]")};
        for (qsizetype i = c; i < files.size(); i += cores)
            share << files[i];
        shares << share;
    }
    const auto start = std::chrono::steady_clock::now();
    FileSyncs syncs;
    SyncOnClose closed(out, syncs);
    if (!closed.watching()) return -1;
    const double t = runAtOnce(vips, shares, cores, one, [] {
        setpriority(PRIO_PROCESS, 0, getpriority(PRIO_PROCESS, 0) + veluma::kWorkerNice);
    });
    const int handed = closed.finish();
    const int synced = syncs.finish();
    return t < 0 || synced != files.size() || handed != files.size() ? -1 : msSince(start);
}

// One Export & Scale of the images and one vipsthumbnail run on their files,
// one after the other in the order given, each into a fresh folder that is
// removed afterwards, on a quiet disk or a busy one; milliseconds per image,
// and the cores the export kept busy. On a busy disk each program gets a dd
// of its own that has written for a while before the program starts, so the
// disk is as busy for the second as for the first.
struct ExportPair {
    double exportMs = -1, vipsMs = -1, exportCores = 0, vipsCores = 0;
    double windowMs = 0; // of the window thread's own work, per image
    int gibWritten = 0;  // by dd beside them
    bool exportFirst = true;
};
ExportPair exportBesideVips(const std::function<double(const QString&)>& exportRun,
                            const QString& vips, const QStringList& files, int cores,
                            const QString& scratch, bool busy, bool exportFirst) {
    ExportPair pair;
    pair.exportFirst = exportFirst;
    const double n = files.size();
    std::unique_ptr<BusyDisk> disk;
    const auto beside = [&](const std::function<void()>& run) {
        ::sync(); // what ran before is on the disk
        if (busy) {
            disk = std::make_unique<BusyDisk>(scratch + QStringLiteral("/busy.bin"));
            std::this_thread::sleep_for(std::chrono::seconds(3));
        }
        run();
        if (disk) pair.gibWritten += disk->gibWritten();
        disk.reset();
    };
    const std::function<void()> copies = [&] {
        const auto start = std::chrono::steady_clock::now();
        const double cpu = processCpuMs(), window = threadCpuMs();
        pair.exportMs = exportRun(scratch + QStringLiteral("/copies")) / n;
        pair.windowMs = (threadCpuMs() - window) / n;
        pair.exportCores = (processCpuMs() - cpu) / msSince(start);
        QDir(scratch + QStringLiteral("/copies")).removeRecursively();
    };
    const std::function<void()> thumbnails = [&] {
        if (vips.isEmpty()) return;
        // The ended children are vipsthumbnail's processes and dd's runs.
        const auto ddMs = [&disk] { return disk ? disk->cpuMs() : 0.0; };
        const double cpu = childrenCpuMs() - ddMs();
        const double t = vipsRun(vips, files, cores, scratch + QStringLiteral("/vips"));
        pair.vipsMs = t < 0 ? -1 : t / n;
        pair.vipsCores = t > 0 ? (childrenCpuMs() - ddMs() - cpu) / t : 0;
        QDir(scratch + QStringLiteral("/vips")).removeRecursively();
    };
    beside(exportFirst ? copies : thumbnails);
    beside(exportFirst ? thumbnails : copies);
    return pair;
}

void pairLine(const char* disk, const ExportPair& p) {
    std::printf("  %-10s %-14s Export & Scale %6.1f ms per image (%.1f cores busy, CPU %.0f ms per "
                "image, the window thread %.1f ms), vipsthumbnail %6.1f ms per image (%.1f cores "
                "busy, CPU %.0f ms per image): %.2f times faster\n",
                disk, p.exportFirst ? "(Veluma first)" : "(vips first)", p.exportMs, p.exportCores,
                p.exportMs * p.exportCores, p.windowMs, p.vipsMs, p.vipsCores,
                p.vipsMs * p.vipsCores, p.vipsMs > 0 ? p.vipsMs / p.exportMs : 0.0);
    std::fflush(stdout);
}

// What a JPEG file holds that decides its quality and its size: its pixel
// size, its chroma subsampling and its quantization tables, read from its
// markers.
struct JpegForm {
    int width = 0, height = 0;
    QString sampling; // "2x2,1x1,1x1" for 4:2:0
    QByteArray tables;
    qint64 bytes = 0;
    bool operator==(const JpegForm& o) const {
        return width == o.width && height == o.height && sampling == o.sampling &&
               tables == o.tables;
    }
};
JpegForm jpegForm(const QString& path) {
    JpegForm form;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return form;
    const QByteArray d = f.readAll();
    form.bytes = d.size();
    const auto byte = [&d](qsizetype i) { return i < d.size() ? uchar(d[i]) : 0; };
    for (qsizetype i = 2; i + 4 <= d.size() && byte(i) == 0xFF;) {
        const int marker = byte(i + 1);
        const int length = byte(i + 2) << 8 | byte(i + 3);
        if (marker == 0xDA) break; // the picture data begins
        if (marker == 0xDB) form.tables += d.mid(i + 4, length - 2);
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            form.height = byte(i + 5) << 8 | byte(i + 6);
            form.width = byte(i + 7) << 8 | byte(i + 8);
            QStringList parts;
            for (int c = 0; c < byte(i + 9); ++c) {
                const int factors = byte(i + 11 + 3 * c);
                parts << QStringLiteral("%1x%2").arg(factors >> 4).arg(factors & 15);
            }
            form.sampling = parts.join(QLatin1Char(','));
        }
        i += 2 + length;
    }
    return form;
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
    const int rounds =
        (exportAlone || loadsAlone) && argc > 4 ? std::max(1, std::atoi(argv[4])) : 6;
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
        if (vips.isEmpty())
            std::printf("  (vipsthumbnail is not installed: Debian's libvips-tools)\n");
        std::printf("Export & Scale at 1280 x 960 beside vipsthumbnail --size 1280x960 (%d "
                    "processes of one thread), %d rounds of a quiet and a busy disk;\n"
                    "both write JPEG quality 100 with 4:2:0 chroma and sync every file, and the "
                    "peer runs at the workers' priority (nice +%d):\n",
                    cores, rounds, veluma::kWorkerNice);
        for (int i = 1; i <= n; ++i)
            w.thumb_grade[i] = 0;
        if (!vips.isEmpty()) {
            // The two programs' copies of one photograph, side by side.
            const QString mine = home.filePath("form/copies"), theirs = home.filePath("form/vips");
            exportRun(mine);
            vipsRun(vips, files.mid(0, 1), 1, theirs);
            const QString name = QFileInfo(files[0]).completeBaseName() + QStringLiteral(".jpg");
            const JpegForm a = jpegForm(mine + QStringLiteral("/s_") + name),
                           b = jpegForm(theirs + QLatin1Char('/') + name);
            std::printf("  copies of %s: Export & Scale %d x %d, %s, %.0f KB; vipsthumbnail "
                        "%d x %d, %s, %.0f KB; quantization tables %s\n",
                        qPrintable(name), a.width, a.height, qPrintable(a.sampling),
                        a.bytes / 1024.0, b.width, b.height, qPrintable(b.sampling),
                        b.bytes / 1024.0, a.tables == b.tables ? "equal" : "NOT EQUAL");
            if (!(a == b)) std::printf("  (the two programs do not write equal output)\n");
            QDir(home.filePath("form")).removeRecursively();
        }
        // Per disk: the ratios of the times, the two programs' times, the
        // cores Export & Scale kept busy, and the CPU each took per image
        // (which the machine's other load changes less than the times).
        std::vector<double> ratios[2], exports[2], thumbs[2], busyCores[2], exportCpu[2],
            thumbCpu[2];
        for (int r = 0; r < rounds; ++r) {
            std::printf(" round %d (load average %s):\n", r + 1, qPrintable(loadAverage()));
            for (int k = 0; k < 2; ++k) {
                // The quiet and the busy disk take turns at going first, and on
                // each disk the two programs take turns from round to round.
                const bool busy = (k + r) % 2 == 1;
                const bool exportFirst = (r + (busy ? 1 : 0)) % 2 == 0;
                const ExportPair p =
                    exportBesideVips(exportRun, vips, files, cores, home.path(), busy, exportFirst);
                pairLine(busy ? "busy disk" : "quiet disk", p);
                if (busy && p.gibWritten == 0)
                    std::printf("    (dd wrote no whole GiB beside them)\n");
                exports[busy].push_back(p.exportMs);
                busyCores[busy].push_back(p.exportCores);
                exportCpu[busy].push_back(p.exportMs * p.exportCores);
                if (p.vipsMs > 0) {
                    thumbs[busy].push_back(p.vipsMs);
                    ratios[busy].push_back(p.vipsMs / p.exportMs);
                    thumbCpu[busy].push_back(p.vipsMs * p.vipsCores);
                }
            }
        }
        for (const bool busy : {false, true}) {
            const Spread e = spreadOf(exports[busy]), v = spreadOf(thumbs[busy]),
                         q = spreadOf(ratios[busy]), c = spreadOf(busyCores[busy]),
                         ec = spreadOf(exportCpu[busy]), vc = spreadOf(thumbCpu[busy]);
            std::printf("%s disk, medians (ranges) of %d rounds:\n", busy ? "Busy" : "Quiet",
                        rounds);
            std::printf("  Export & Scale  %7.1f ms per image (%.1f-%.1f), %.1f cores busy "
                        "(%.1f-%.1f), CPU %.0f ms per image (%.0f-%.0f)\n",
                        e.median, e.least, e.most, c.median, c.least, c.most, ec.median, ec.least,
                        ec.most);
            if (!ratios[busy].empty()) {
                std::printf("  vipsthumbnail   %7.1f ms per image (%.1f-%.1f), CPU %.0f ms per "
                            "image (%.0f-%.0f)\n",
                            v.median, v.least, v.most, vc.median, vc.least, vc.most);
                std::printf("  Export & Scale is %.2f times faster (%.2f-%.2f): %s\n", q.median,
                            q.least, q.most,
                            q.least >= 1.5 ? "at least 1.5 times in every round"
                                           : "below 1.5 times in some round");
            }
        }
        std::printf("load average %s at the end\n", qPrintable(loadAverage()));
        Window1::destroyInstance();
        return 0;
    }
    if (loadsAlone) {
        line("worker pool", poolLoad, poolWait);
        std::printf("  (of which the window thread works %.1f ms per image)\n", poolBusy);
        std::printf("  peak memory %.0f MB with the set of %d previews (%.0f MB before)\n",
                    poolPeak, w.I_count, before);
        if (w.I_count != n) std::printf("  (the set holds %d images, not %d)\n", w.I_count, n);
        std::printf("The load with the debug log off and on, %d rounds:\n", rounds);
        // Milliseconds per image, CPU of every thread per image, and the
        // window thread's CPU per image, of the loads without and with the log.
        std::vector<double> took[2], cpu[2], window[2], ratios;
        for (int r = 0; r < rounds; ++r) {
            std::printf(" round %d (load average %s):\n", r + 1, qPrintable(loadAverage()));
            double ms[2] = {0, 0};
            for (int k = 0; k < 2; ++k) {
                const bool logged = (k + r) % 2 == 1;
                emptySet();
                if (logged) {
                    debug_window::instance()->Show();
                    w.debug_enable = true;
                }
                const double used = processCpuMs();
                ms[logged] = watch.run([&] { w.Load_folder(folder); }) / n;
                const double perImage = (processCpuMs() - used) / n;
                if (logged) {
                    w.debug_enable = false;
                    delete debug_window::instance();
                }
                took[logged].push_back(ms[logged]);
                cpu[logged].push_back(perImage);
                window[logged].push_back(watch.busy / n);
                std::printf("  debug log %-3s %6.1f ms per image, CPU %5.1f ms per image (the "
                            "window thread %.1f), event loop waited at most %.0f ms\n",
                            logged ? "on" : "off", ms[logged], perImage, watch.busy / n,
                            watch.longest);
            }
            ratios.push_back(ms[1] / ms[0]);
            std::printf("  the log costs %.2f times the load without it\n", ratios.back());
            std::fflush(stdout);
        }
        std::printf("Medians (ranges) of %d rounds:\n", rounds);
        for (const bool logged : {false, true}) {
            const Spread t = spreadOf(took[logged]), c = spreadOf(cpu[logged]),
                         v = spreadOf(window[logged]);
            std::printf("  debug log %-3s %6.1f ms per image (%.1f-%.1f), CPU %.1f ms per image "
                        "(%.1f-%.1f), the window thread %.1f (%.1f-%.1f)\n",
                        logged ? "on" : "off", t.median, t.least, t.most, c.median, c.least, c.most,
                        v.median, v.least, v.most);
        }
        const Spread q = spreadOf(ratios);
        std::printf("  the log costs %.2f times the load without it (%.2f-%.2f)\n", q.median,
                    q.least, q.most);
        floorLine("floor: djpeg -scale 1/8", djpegFloor(files, "1/8", cores), n,
                  spreadOf(took[0]).median);
        std::printf("load average %s at the end\n", qPrintable(loadAverage()));
        Window1::destroyInstance();
        return 0;
    }
    emptySet();
    veluma::setWorkerCount(1);
    const double oneLoad = watch.run([&] { w.Load_folder(folder); }) / n;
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
    line("one worker", oneLoad, oneWait);
    std::printf("  the pool loads %.1f times faster\n", oneLoad / poolLoad);
    line("worker pool with the debug log on", loggedLoad, loggedWait);
    std::printf("  the log costs %.2f times the load without it\n", loggedLoad / poolLoad);
    floorLine("floor: djpeg -scale 1/8", loadFloor, n, poolLoad);
    std::printf("  peak memory %.0f MB with the set of %d previews (%.0f MB before)\n", poolPeak,
                w.I_count, before);
    if (w.I_count != n) std::printf("  (the set holds %d images, not %d)\n", w.I_count, n);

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
                     exportBesideVips(exportRun, vips, files, cores, home.path(), true, true));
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
