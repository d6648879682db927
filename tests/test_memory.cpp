// The program's resident memory through its real windows: a page-file run of
// large photographs stays within the pictures it holds at once and gives back
// what it freed when it ends; a folder of photographs takes a bounded share of
// memory for each image's preview.

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPushButton>

#include <gtest/gtest.h>

#include "export/file_output.h"
#include "images/held_preview.h"
#include "mainwindow/window1.h"
#include "platform/controls.h"
#include "platform/decode_budget.h"
#include "platform/worker_pool.h"
#include "tests/support/test_support.h"

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

// A line of /proc/self/status in MiB ("VmRSS:", "VmHWM:"); -1 when unread.
double statusMiB(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// Sets the peak back to the present resident size; false where it cannot be.
bool resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// count photographs of width x height in folder: four distinct JPEGs and hard
// links to them, each read afresh.
bool writePhotographs(const QString& folder, int count, int width, int height) {
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        const QString path = folder + QStringLiteral("/photo_%1.jpg").arg(i, 4, 10, QChar('0'));
        if (i < 4) {
            if (!testing_support::writePhotograph(path, width, height, i)) return false;
        } else {
            const QString first =
                folder + QStringLiteral("/photo_%1.jpg").arg(i % 4, 4, 10, QChar('0'));
            if (::link(QFile::encodeName(first).constData(), QFile::encodeName(path).constData()))
                return false;
        }
    }
    return true;
}

class Memory : public testing_support::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        w = openMainWindow();
        w->thumb_res = 450;
        // As many workers on every machine, each with a heap of its own.
        veluma::setWorkerCount(12);
    }
    void TearDown() override {
        veluma::setWorkerCount(0);
        veluma::setDecodeBudget(0);
        ShellTest::TearDown();
    }
    Window1* w = nullptr;
};

// Contact sheet page files at 450 dpi of 24 photographs of 6000 x 3840, two
// across and two down, so each cell is drawn from a half-size decode (23 MB)
// on one of twelve workers. The run's peak stays within the decode budget, the
// page being drawn and what drawing and encoding take beside them; once the
// run ends, what its pictures took goes back to the system, whatever thread
// freed them, and the program holds what it held before the run.
TEST_F(Memory, PageFileRunOfLargePicturesStaysWithinItsPicturesAndGivesThemBack) {
    const QString folder = home->path() + "/photographs";
    ASSERT_TRUE(writePhotographs(folder, 24, 6000, 3840));
    w->Load_folder(folder);
    ASSERT_EQ(w->I_count, 24);

    w->pagesetup->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                            QMarginsF(18, 18, 18, 18), QPageLayout::Point));
    w->TabPanel1->setValue(Window1::ContactSheetPage);
    w->row_cnt = 2;
    w->col_cnt = 2;
    w->print_page_count = 6;
    w->showPrintToFileWindow();
    w->page_dpi = 450;
    file_output& f = file_output::instance();
    f.all_button->setValue(true);
    f.with_margins->setValue(true);
    dialogs->answerPath(home->path() + "/Sheet");

    // A budget the workers fill: twelve of them decoding two cells ahead.
    const double budget = 512;
    veluma::setDecodeBudget(qint64(budget * kMiB));
    const double page = (612.0 * 450 / 72) * (792.0 * 450 / 72) * 4 / kMiB;
    const double loaded = statusMiB("VmRSS:");
    ASSERT_GT(loaded, 0);
    ASSERT_TRUE(resetPeak()) << "the peak memory cannot be reset here";
    f.PushButton1->click();
    const double peak = statusMiB("VmHWM:");
    const double after = statusMiB("VmRSS:");
    for (int n = 1; n <= 6; ++n)
        EXPECT_TRUE(QFileInfo::exists(home->path() + QStringLiteral("/Sheet_0%1.jpg").arg(n)));

    // Beside the budget and the page being drawn: the cells' scaled copies,
    // the JPEG encoder's rows and the closing screen redraw, within 100 MiB.
    EXPECT_LE(peak - loaded, budget + page + 100)
        << "loaded " << loaded << " MiB, peak " << peak << " MiB";
    // What stays: the screen page and the progress window, a few MiB; the
    // heaps of the workers, left to themselves, keep 30 to 230 MiB here.
    EXPECT_LE(after - loaded, 16) << "loaded " << loaded << " MiB, after the run " << after
                                  << " MiB";
}

// A folder of 1024 portrait photographs, previews of 450 x 703: the load's
// peak takes, beside the previews held as they were made and the cache of
// decoded previews, no more for each image than 2048 of them may take within
// 1.2 GiB, what the program itself takes (300 MiB) set aside. As 32-bit
// pictures the previews alone take 1.2 MiB each.
TEST_F(Memory, AFolderOfPortraitPhotographsTakesABoundedShareForEachImage) {
    const QString folder = home->path() + "/portraits";
    const int count = 1024;
    ASSERT_TRUE(writePhotographs(folder, count, 960, 1500));
    const double perImage = (1.2 * 1024 - 300) / 2048;
    const double asMade = veluma::kAsMadePreviewBytes / kMiB;
    const double cache = veluma::kDecodedPreviewCacheBytes / kMiB;
    const double before = statusMiB("VmRSS:");
    ASSERT_GT(before, 0);
    ASSERT_TRUE(resetPeak()) << "the peak memory cannot be reset here";
    w->Load_folder(folder);
    const double peak = statusMiB("VmHWM:");
    ASSERT_EQ(w->I_count, count);
    ASSERT_TRUE(w->Thumb_buff[count]);
    EXPECT_EQ(w->Thumb_buff[count]->Height(), 703);
    // Beside the previews: the decodes under way on the workers and the
    // main view, within 64 MiB.
    EXPECT_LE(peak - before, asMade + cache + count * perImage + 64)
        << "before " << before << " MiB, peak " << peak << " MiB";
}

} // namespace
