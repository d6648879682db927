// The peak memory of page files of large pictures: a contact sheet written
// through Print To File at 450 dpi, of 200 photographs of 6000 x 3840 and 16
// pictures of 16384 x 16384 ("photos"), and of the 16 pictures alone
// ("large"). The pictures are loaded first; the peak resident memory
// (VmHWM) is then reset and read after the run, and printed beside the goal:
// the decode budget, plus one page picture, plus 300 MB. The most the decode
// budget held during the run is printed too, and the resident memory when the
// pictures are loaded and after the run.
//
//   page_memory_bench              runs both, each in a process of its own
//   page_memory_bench photos|large runs one
//
// The 16384 x 16384 pictures are PNGs of zeros (under a megabyte each, a
// gigabyte decoded); the photographs are four distinct JPEGs (quality 92) and
// hard links to them, each read afresh.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QProcess>
#include <QPushButton>

#include "app/file_types.h"
#include "bench/bench_home.h"
#include "bench/bench_measures.h"
#include "bench/bench_photograph.h"
#include "export/file_output.h"
#include "mainwindow/window1.h"
#include "platform/controls.h"
#include "platform/decode_budget.h"
#include "platform/printing.h"
#include "tests/support/scripted_dialogs.h"

namespace {

using bench::peakMegabytes;
using bench::resetPeak;

using bench::loadAverage;

bool link(const QString& from, const QString& to) {
    return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 ||
           QFile::copy(from, to);
}

// Writes the pictures of the run into the folder.
bool writePictures(const QString& folder, bool photos) {
    QImage zeros(16384, 16384, QImage::Format_RGB888);
    if (zeros.isNull()) return false;
    zeros.fill(0);
    const QString large = folder + QStringLiteral("/large_00.png");
    if (!QImageWriter(large, "png").write(zeros)) return false;
    zeros = QImage();
    for (int i = 1; i < 16; ++i)
        if (!link(large, folder + QStringLiteral("/large_%1.png").arg(i, 2, 10, QChar('0'))))
            return false;
    if (!photos) return true;
    QStringList distinct;
    for (int i = 0; i < 200; ++i) {
        const QString path = folder + QStringLiteral("/photo_%1.jpg").arg(i, 3, 10, QChar('0'));
        if (i < 4) {
            if (!bench::photograph(6000, 3840, i).save(path, "JPEG", 92)) return false;
            distinct << path;
        } else if (!link(distinct[i % 4], path)) {
            return false;
        }
    }
    return true;
}

int runOne(const char* which) {
    const bool photos = std::strcmp(which, "photos") == 0;
    bench::BenchHome home;
    veluma::ScriptedDialogs dialogs;
    veluma::PrinterSetup::setNoPrinterForTesting(false);
    const QString folder = home.filePath(QStringLiteral("pictures"));
    QDir().mkpath(folder);
    if (!writePictures(folder, photos)) {
        std::fprintf(stderr, "cannot write the pictures into %s\n", qPrintable(folder));
        return 1;
    }

    Window1& w = Window1::instance();
    w.thumb_res = 450;
    const auto loadStart = std::chrono::steady_clock::now();
    w.Load_folder(folder);
    const double loadMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loadStart)
            .count();

    w.pagesetup->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                           QMarginsF(18, 18, 18, 18), QPageLayout::Point));
    w.TabPanel1->setValue(Window1::ContactSheetPage);
    w.row_cnt = 4;
    w.col_cnt = 5;
    const int sheets = (w.I_count + 19) / 20;
    w.print_page_count = sheets;
    w.showPrintToFileWindow();
    w.page_dpi = 450;
    file_output& f = file_output::instance();
    f.all_button->setValue(true);
    f.with_margins->setValue(true);
    dialogs.answerPath(home.filePath(QStringLiteral("Sheet")));

    // One page picture: the whole paper at 450 dpi, 32 bits a pixel.
    const double pageMB = (612.0 * 450 / 72) * (792.0 * 450 / 72) * 4 / (1024.0 * 1024.0);
    const double budgetMB = veluma::decodeBudget() / (1024.0 * 1024.0);
    const double loaded = bench::residentMegabytes();
    resetPeak();
    veluma::resetDecodeBudgetMost();
    const double before = peakMegabytes();
    const auto start = std::chrono::steady_clock::now();
    f.PushButton1->click();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double peak = peakMegabytes();
    const double after = bench::residentMegabytes();
    const double heldMB = veluma::decodeBudgetMost() / (1024.0 * 1024.0);
    const double goal = budgetMB + pageMB + 300;
    int written = 0;
    for (int page = 1; page <= sheets; ++page)
        if (QFileInfo::exists(
                home.filePath(QStringLiteral("Sheet_%1.jpg").arg(page, 2, 10, QChar('0')))))
            ++written;
    std::printf("%s: %d pictures on %d sheets at 450 dpi (loaded in %.0f ms), %d page files "
                "written in %.0f ms\n",
                which, w.I_count, sheets, loadMs, written, ms);
    std::printf("  VmHWM %.0f MB (%.0f MB before the run); goal: at most %.0f MB (budget %.0f + "
                "page %.0f + 300)  %s\n",
                peak, before, goal, budgetMB, pageMB, peak <= goal ? "met" : "NOT MET");
    std::printf("  the decode budget held at most %.0f MB of its %.0f MB\n", heldMB, budgetMB);
    std::printf("  resident %.0f MB when loaded, %.0f MB after the run\n", loaded, after);
    std::printf("  load average %s\n", qPrintable(loadAverage()));
    std::fflush(stdout);
    Window1::destroyInstance();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1) {
        if (std::strcmp(argv[1], "photos") != 0 && std::strcmp(argv[1], "large") != 0) {
            std::fprintf(stderr, "usage: page_memory_bench [photos|large]\n");
            return 2;
        }
        QApplication app(argc, argv);
        FileTypes::_Initialize();
        return runOne(argv[1]);
    }
    // Each run in a process of its own, so each peak is its own.
    QCoreApplication app(argc, argv);
    int failed = 0;
    for (const char* which : {"photos", "large"}) {
        QProcess run;
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(QString::fromLocal8Bit(argv[0]), {QString::fromLatin1(which)});
        if (!run.waitForFinished(-1) || run.exitCode() != 0) ++failed;
    }
    return failed;
}
