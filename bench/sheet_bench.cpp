// Times a large contact sheet written as page files through Print To File,
// or printed to a PDF file through File > Print, against the decode floor and
// ImageMagick's montage on the same cores, in rounds that interleave the
// three and change who goes first each round.
//
// The sheet: N photographs of 6000 x 3840 (JPEG, quality 92; four distinct
// pictures, the other files hard links to them, each read afresh), 5 across
// and 4 down on Letter paper with a quarter inch of margin, at 300 dpi: 103
// pages for 2048 photographs.
// The floor: djpeg decoding every file at the cells' reduced scale (1/8) to
// nowhere, as many processes at once as there are cores.
// Both peers run at the workers' niceness.
// montage: one sheet of 20 tiles per process, reading each file at the cells'
// reduced size (jpeg:size, given before the files it applies to), writing
// quality 100 at 300 dpi, one thread each, as many processes at once as there
// are cores. For the PDF, each montage writes its sheet as a page of a PDF of
// its own, JPEG-encoded at the quality the program's PDF pages have (94), at
// 300 dpi: pages of the same pixels as the program's. It writes through
// ImageMagick's one-page PDF writer ("EPDF:"), which Debian's security policy
// leaves on where it turns the "PDF" name off.
//
//   sheet_bench [N [cores [rounds [pdf]]]]   (default 2048 photographs, every
//                                             core, 3 rounds, page files)
//
// Prints each round's times, the ratios and the load average, then the
// medians and ranges.

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QThread>

#include "app/file_types.h"
#include "app/menu.h"
#include "bench/bench_home.h"
#include "bench/bench_measures.h"
#include "bench/bench_photograph.h"
#include "export/file_output.h"
#include "mainwindow/window1.h"
#include "platform/controls.h"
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

// The niceness of the program's workers: the peers run at it too, so that on
// a loaded machine they get the share of the cores the workers get.
constexpr int kPeerNice = 5;

void peerPriority() {
    setpriority(PRIO_PROCESS, 0, getpriority(PRIO_PROCESS, 0) + kPeerNice);
}

void untick(veluma::CheckBox* box) {
    const QSignalBlocker quiet(box);
    box->setValue(false);
}

// What one timed run gave: milliseconds, the cores it kept busy and, for the
// sheet, the window thread's own CPU time.
struct Timed {
    double ms = -1, cores = 0, windowMs = -1;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FileTypes::_Initialize();
    const int n = argc > 1 ? std::max(20, std::atoi(argv[1])) : 2048;
    const int cores =
        argc > 2 && std::atoi(argv[2]) > 0 ? std::atoi(argv[2]) : QThread::idealThreadCount();
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    const bool pdf = argc > 4 && QByteArray(argv[4]) == "pdf";
    bench::BenchHome home;
    veluma::ScriptedDialogs dialogs;
    veluma::PrinterSetup::setNoPrinterForTesting(false);

    const QString folder = home.filePath(QStringLiteral("photos"));
    QDir().mkpath(folder);
    std::printf("writing %d JPEGs of 6000 x 3840 (quality 92) ...\n", n);
    std::fflush(stdout);
    QStringList files;
    for (int i = 0; i < n; ++i) {
        const QString path = folder + QStringLiteral("/IMG_%1.jpg").arg(i, 4, 10, QChar('0'));
        if (i < 4)
            bench::photograph(6000, 3840, i).save(path, "JPEG", 92);
        else if (::link(QFile::encodeName(files[i % 4]).constData(),
                        QFile::encodeName(path).constData()) != 0)
            QFile::copy(files[i % 4], path);
        files << path;
    }
    veluma::setWorkerCount(cores);

    Window1& w = Window1::instance();
    w.thumb_res = 450;
    w.Load_folder(folder);
    if (w.I_count != n) std::printf("(the set holds %d images, not %d)\n", w.I_count, n);

    w.pagesetup->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                           QMarginsF(18, 18, 18, 18), QPageLayout::Point));
    w.TabPanel1->setValue(Window1::ContactSheetPage);
    w.row_cnt = 4;
    w.col_cnt = 5;
    for (veluma::CheckBox* box : {w.cs_page_caption, w.cs_watermark, w.cs_background})
        untick(box);
    const int sheets = (w.I_count + 19) / 20;
    const QString pages = home.filePath(QStringLiteral("pages"));
    QDir().mkpath(pages);

    // File > Print to a PDF file at 300 dpi, every page, the print dialog
    // confirmed as it offers them.
    const QString printed = pages + QStringLiteral("/Sheet.pdf");
    const auto pdfRun = [&] {
        w.print_dpi = 300;
        dialogs.answerPrint([&printed](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
            return true;
        });
        w.Event_EnableMenuItems();
        Timed t;
        const auto start = std::chrono::steady_clock::now();
        const double cpu = processCpuMs(), window = threadCpuMs();
        Menu::instance().item(QStringLiteral("FilePrint"))->trigger();
        t.ms = msSince(start);
        t.cores = (processCpuMs() - cpu) / t.ms;
        t.windowMs = threadCpuMs() - window;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return t;
    };
    // Print To File at 300 dpi, every page, through the window's OK button.
    const auto sheetRun = [&] {
        if (pdf) return pdfRun();
        w.print_page_count = sheets;
        w.showPrintToFileWindow();
        w.page_dpi = 300;
        file_output& f = file_output::instance();
        f.all_button->setValue(true);
        f.without_margins->setValue(true);
        dialogs.answerPath(pages + QStringLiteral("/Sheet"));
        Timed t;
        const auto start = std::chrono::steady_clock::now();
        const double cpu = processCpuMs(), window = threadCpuMs();
        f.PushButton1->click();
        t.ms = msSince(start);
        t.cores = (processCpuMs() - cpu) / t.ms;
        t.windowMs = threadCpuMs() - window;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return t;
    };

    const QString djpeg = QStandardPaths::findExecutable(QStringLiteral("djpeg"));
    QList<QStringList> floorCommands;
    for (const QString& file : files)
        floorCommands << QStringList{QStringLiteral("-scale"), QStringLiteral("1/8"),
                                     QStringLiteral("-outfile"), QStringLiteral("/dev/null"), file};
    const auto floorRun = [&] {
        Timed t;
        if (djpeg.isEmpty()) return t;
        const double cpu = childrenCpuMs();
        t.ms = runAtOnce(djpeg, floorCommands, cores, QProcessEnvironment::systemEnvironment(),
                         peerPriority);
        t.cores = (childrenCpuMs() - cpu) / t.ms;
        return t;
    };

    // montage: each sheet's 20 tiles fitted in 450 x 288 on tiles of the
    // contact sheet's cells (480 x 786 pixels at 300 dpi), one thread a process.
    const QString montage = QStandardPaths::findExecutable(QStringLiteral("montage"));
    const QString tiles = home.filePath(QStringLiteral("montage"));
    QDir().mkpath(tiles);
    QList<QStringList> montageCommands;
    for (int s = 0; s < sheets; ++s)
        montageCommands
            << QStringList{QStringLiteral("-define"), QStringLiteral("jpeg:size=450x288")} +
                   files.mid(s * 20, 20) +
                   QStringList{QStringLiteral("-tile"),
                               QStringLiteral("5x4"),
                               QStringLiteral("-geometry"),
                               QStringLiteral("450x288+15+249"),
                               QStringLiteral("-density"),
                               QStringLiteral("300"),
                               QStringLiteral("-quality"),
                               pdf ? QStringLiteral("94") : QStringLiteral("100")} +
                   (pdf ? QStringList{QStringLiteral("-compress"), QStringLiteral("JPEG"),
                                      QStringLiteral("EPDF:") + tiles +
                                          QStringLiteral("/sheet_%1.pdf").arg(s + 1)}
                        : QStringList{tiles + QStringLiteral("/sheet_%1.jpg").arg(s + 1)});
    QProcessEnvironment one = QProcessEnvironment::systemEnvironment();
    one.insert(QStringLiteral("MAGICK_THREAD_LIMIT"), QStringLiteral("1"));
    const auto montageRun = [&] {
        Timed t;
        if (montage.isEmpty()) return t;
        const double cpu = childrenCpuMs();
        t.ms = runAtOnce(montage, montageCommands, cores, one, peerPriority);
        t.cores = (childrenCpuMs() - cpu) / t.ms;
        return t;
    };

    std::printf("%d photographs on %d sheets %s, %d workers and peers on %d cores (of %d), "
                "load average %s at the start\n",
                w.I_count, sheets, pdf ? "printed to a PDF file" : "as page files", cores, cores,
                QThread::idealThreadCount(), qPrintable(loadAverage()));
    if (djpeg.isEmpty()) std::printf("(djpeg is not installed: no floor)\n");
    if (montage.isEmpty()) std::printf("(montage is not installed)\n");

    std::vector<double> sheetMs, floorMs, montageMs, ofFloor, overMontage;
    const char* names[] = {"Veluma", "floor", "montage"};
    for (int r = 0; r < rounds; ++r) {
        std::printf("round %d (load average %s):\n", r + 1, qPrintable(loadAverage()));
        Timed got[3];
        // Each round another of the three goes first.
        for (int k = 0; k < 3; ++k) {
            const int which = (k + r) % 3;
            got[which] = which == 0 ? sheetRun() : which == 1 ? floorRun() : montageRun();
            std::printf("  %-8s %8.0f ms  (%.1f cores busy", names[which], got[which].ms,
                        got[which].cores);
            if (got[which].windowMs >= 0)
                std::printf(", the window thread %.0f ms", got[which].windowMs);
            std::printf(")\n");
            std::fflush(stdout);
        }
        sheetMs.push_back(got[0].ms);
        if (got[1].ms > 0) {
            floorMs.push_back(got[1].ms);
            ofFloor.push_back(got[0].ms / got[1].ms);
            std::printf("  the sheet takes %.2f times the floor (goal: at most 1.2)\n",
                        ofFloor.back());
        }
        if (got[2].ms > 0) {
            montageMs.push_back(got[2].ms);
            overMontage.push_back(got[2].ms / got[0].ms);
            std::printf("  montage takes %.2f times the sheet (goal: above 1)\n",
                        overMontage.back());
        }
    }
    const auto summary = [](const char* what, const std::vector<double>& values, const char* unit) {
        if (values.empty()) return;
        const Spread s = spreadOf(values);
        std::printf("  %-32s %8.2f %s (%.2f-%.2f)\n", what, s.median, unit, s.least, s.most);
    };
    std::printf("medians (ranges) of %d rounds:\n", rounds);
    summary("Veluma's sheet", sheetMs, "ms");
    summary("the floor", floorMs, "ms");
    summary("montage", montageMs, "ms");
    summary("the sheet over the floor", ofFloor, "times");
    summary("montage over the sheet", overMontage, "times");
    if (pdf) {
        std::printf("(a PDF file of %lld bytes)\n", static_cast<long long>(QFile(printed).size()));
    } else {
        const QImage first(pages + QStringLiteral("/Sheet_01.jpg"));
        std::printf("(page files of %d x %d pixels)\n", first.width(), first.height());
    }
    std::printf("load average %s at the end\n", qPrintable(loadAverage()));
    Window1::destroyInstance();
    return 0;
}
