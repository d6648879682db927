// The export windows in the main window: the Export & Scale Images window
// and its run, and the Print To File window with its range, readouts and
// page file run.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPushButton>

#include <gtest/gtest.h>

#include "export/file_output.h"
#include "export/scale_image.h"
#include "images/picture_reader.h"
#include "mainwindow/window1.h"
#include "pagelayout/page_layout_state.h"
#include "platform/file_replace.h"
#include "platform/form_controls.h"
#include "platform/numbers.h"
#include "platform/printing.h"
#include "platform/worker_pool.h"
#include "tests/support/long_names.h"
#include "tests/support/test_support.h"

using testing_support::writeImage;

namespace {

class ExportWindow : public testing_support::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        w = openMainWindow();
    }
    void TearDown() override {
        veluma::setSyncHookForTesting({});
        veluma::setWorkerCount(0);
        ShellTest::TearDown();
    }

    // Pictures a.jpg (400 x 300), b.png (300 x 400), c.jpg (200 x 200).
    void load() {
        pictures = home->path() + "/pictures";
        QDir().mkpath(pictures);
        writeImage(pictures + "/a.jpg", 400, 300, Qt::red);
        writeImage(pictures + "/b.png", 300, 400, Qt::green);
        writeImage(pictures + "/c.jpg", 200, 200, Qt::blue);
        w->Load_folder(pictures);
        ASSERT_GE(w->I_count, 3);
    }

    int numberOf(const QString& name) const {
        for (int i = 1; i <= w->I_count; ++i)
            if (QFileInfo(w->g_file2[i]).fileName() == name) return i;
        return 0;
    }

    void usePaper(double width, double height, double margin) {
        w->pagesetup->setPageLayout(
            QPageLayout(QPageSize(QSizeF(width, height), QPageSize::Point), QPageLayout::Portrait,
                        QMarginsF(margin, margin, margin, margin), QPageLayout::Point));
    }

    void dropTwoOfOneName();
    std::pair<QString, std::map<QString, QByteArray>> exportOn(int workers);
    // Slows every copy's sync by that many milliseconds, counting the syncs
    // and the most under way at once.
    struct Syncs {
        std::mutex lock;
        int underWay = 0, most = 0, count = 0;
    };
    void slowSyncs(int ms, Syncs& syncs);

    Window1* w = nullptr;
    QString pictures;
};

TEST_F(ExportWindow, ScaleWindowStartsAtItsDefaultsAndKeepsChoicesUntilClosed) {
    Scale_Image& s = Scale_Image::instance();
    s.Show();
    EXPECT_FALSE(s.GA->Value() || s.GB->Value() || s.GC->Value() || s.GN->Value());
    EXPECT_TRUE(s.Size_button[5]->Value());
    EXPECT_TRUE(s.PushButton1->isDefault());
    EXPECT_EQ(s.windowTitle(), "Export & Scale Images");

    s.GB->setValue(true);
    s.Size_button[2]->setValue(true);
    EXPECT_FALSE(s.Size_button[5]->Value());
    s.PushButton2->click();
    EXPECT_FALSE(s.isVisible());
    ASSERT_TRUE(Scale_Image::exists());
    Scale_Image::instance().Show();
    EXPECT_EQ(&Scale_Image::instance(), &s);
    EXPECT_TRUE(s.GB->Value());
    EXPECT_TRUE(s.Size_button[2]->Value());

    // The close box ends the instance; the next opening has the defaults again.
    s.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Scale_Image::exists());
    EXPECT_FALSE(Scale_Image::instance().GB->Value());
    EXPECT_TRUE(Scale_Image::instance().Size_button[5]->Value());
}

TEST_F(ExportWindow, ScaledCopiesOfTheTickedGradesAreTurnedAndFitted) {
    load();
    const int a = numberOf("a.jpg"), b = numberOf("b.png"), c = numberOf("c.jpg");
    w->thumb_grade[a] = 1;
    w->thumb_grade[b] = 2;
    w->thumb_grade[c] = 3;
    w->image_rotation[a] = 1; // a quarter turn: 300 x 400 before fitting

    const QString out = home->path() + "/out";
    QDir().mkpath(out);
    Scale_Image& s = Scale_Image::instance();
    s.GA->setValue(true);
    s.GB->setValue(true);
    s.Size_button[0]->setValue(true); // 160 x 120
    dialogs->answerPath(out);
    s.PushButton1_Action();

    EXPECT_FALSE(s.isVisible());
    const QStringList written = QDir(out).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(written, QStringList({"s_a.jpg", "s_b.jpg"}));
    EXPECT_EQ(QImageReader(out + "/s_a.jpg").size(), QSize(90, 120));
    EXPECT_EQ(QImageReader(out + "/s_b.jpg").size(), QSize(90, 120));
    const QImage copy(out + "/s_a.jpg");
    EXPECT_GT(qRed(copy.pixel(45, 60)), 200);
    // The sources are untouched.
    EXPECT_EQ(QImageReader(pictures + "/a.jpg").size(), QSize(400, 300));
    EXPECT_EQ(QDir(pictures).entryList(QDir::Files).size(), 3);
}

// A copy is turned the way its rotation says: each corner of the copy shows
// the quarter of the picture that the turn brings there, at its own size and
// fitted into a box.
TEST_F(ExportWindow, CopiesAreTurnedTheWayTheirRotationSays) {
    // Quarters, clockwise from the top left: red, green, yellow, blue.
    const QColor quarters[4] = {Qt::red, Qt::green, Qt::yellow, Qt::blue};
    QImage picture(160, 80, QImage::Format_RGB32);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 160; ++x)
            picture.setPixelColor(x, y, quarters[x < 80 ? (y < 40 ? 0 : 3) : (y < 40 ? 1 : 2)]);
    pictures = home->path() + "/pictures";
    QDir().mkpath(pictures);
    ASSERT_TRUE(picture.save(pictures + "/q.png"));
    w->Load_folder(pictures);
    ASSERT_EQ(w->I_count, 1);
    w->thumb_grade[1] = 1;
    const auto quarterAt = [&](const QImage& copy, int x, int y) {
        const QColor c = copy.pixelColor(x, y);
        int best = 0, bestDistance = 1 << 30;
        for (int k = 0; k < 4; ++k) {
            const int d = std::abs(c.red() - quarters[k].red()) +
                          std::abs(c.green() - quarters[k].green()) +
                          std::abs(c.blue() - quarters[k].blue());
            if (d < bestDistance) bestDistance = d, best = k;
        }
        return best;
    };

    const struct {
        int rotation;
        int clockwise; // quarter turns
        int size;      // Size_button index
        QSize written;
    } rows[] = {
        {0, 0, 5, {160, 80}},  {1, 1, 5, {80, 160}},  {2, 2, 5, {160, 80}},  {3, 3, 5, {80, 160}},
        {4, 0, 5, {160, 80}},  {5, 1, 5, {80, 160}},  {-1, 3, 5, {80, 160}}, {-2, 2, 5, {160, 80}},
        {-3, 1, 5, {80, 160}}, {-4, 0, 5, {160, 80}}, {-5, 3, 5, {80, 160}}, {1, 1, 0, {60, 120}},
        {-1, 3, 0, {60, 120}}, {2, 2, 0, {160, 80}},
    };
    int run = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE("rotation " + std::to_string(r.rotation) + ", size " + std::to_string(r.size));
        w->image_rotation[1] = r.rotation;
        const QString out = home->path() + "/out" + QString::number(++run);
        QDir().mkpath(out);
        Scale_Image& s = Scale_Image::instance();
        s.GA->setValue(true);
        s.Size_button[r.size]->setValue(true);
        dialogs->answerPath(out);
        s.PushButton1->click();
        const QImage copy(out + "/s_q.jpg");
        ASSERT_EQ(copy.size(), r.written);
        const int right = copy.width() - 5, bottom = copy.height() - 5;
        // A turn moves each quarter on by one corner, clockwise.
        const int corners[4] = {quarterAt(copy, 4, 4), quarterAt(copy, right, 4),
                                quarterAt(copy, right, bottom), quarterAt(copy, 4, bottom)};
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(corners[k], (k - r.clockwise + 4) % 4) << "corner " << k;
    }
}

// Eight photographs dropped as two folders: same.jpg (3000 x 2000) and six
// of 900 x 600, two of them turned, then another same.jpg (200 x 300).
void ExportWindow::dropTwoOfOneName() {
    const QString first = home->path() + "/first", second = home->path() + "/second";
    QDir().mkpath(first);
    QDir().mkpath(second);
    ASSERT_TRUE(testing_support::writePhotograph(first + "/same.jpg", 3000, 2000, 1));
    for (int k = 0; k < 6; ++k)
        ASSERT_TRUE(testing_support::writePhotograph(first + QStringLiteral("/p%1.jpg").arg(k), 900,
                                                     600, k + 2));
    ASSERT_TRUE(testing_support::writePhotograph(second + "/same.jpg", 200, 300, 9));
    w->Event_DropObject(veluma::DragItem{{first, second}, 0, 0}, 0);
    ASSERT_EQ(w->I_count, 8);
    w->image_rotation[3] = 1;
    w->image_rotation[5] = -1;
}

// Export & Scale of every ungraded image at 1280 x 960 on that many workers,
// through the window's OK button; the folder written and its files.
std::pair<QString, std::map<QString, QByteArray>> ExportWindow::exportOn(int workers) {
    veluma::setWorkerCount(workers);
    const QString out = home->path() + QStringLiteral("/out%1").arg(workers);
    QDir().mkpath(out);
    Scale_Image& s = Scale_Image::instance();
    s.Show();
    s.GN->setValue(true);
    s.Size_button[3]->setValue(true); // 1280 x 960
    dialogs->answerPath(out);
    s.PushButton1->click();
    return std::pair(out, testing_support::filesUnder(out));
}

// Copies written on many workers at once are those one worker writes, byte
// for byte: each turned and fitted as its image says, and of two images of one
// name the later one's copy is kept, as the copies are written in image order
// (the earlier one, larger, takes longer to encode).
TEST_F(ExportWindow, CopiesOnManyWorkersEqualThoseOnOne) {
    ASSERT_NO_FATAL_FAILURE(dropTwoOfOneName());
    const auto [oneFolder, one] = exportOn(1);
    const auto [manyFolder, many] = exportOn(4);
    ASSERT_EQ(one.size(), 7u);
    EXPECT_EQ(QImageReader(oneFolder + "/s_same.jpg").size(), QSize(640, 960));
    EXPECT_EQ(QImageReader(oneFolder + "/s_p2.jpg").size(), QSize(640, 960));
    QStringList differ;
    for (const auto& [name, bytes] : one)
        if (!many.count(name) || many.at(name) != bytes) differ << name;
    EXPECT_TRUE(differ.isEmpty()) << differ.join(", ").toStdString();
    EXPECT_EQ(many.size(), one.size());
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

void ExportWindow::slowSyncs(int ms, Syncs& syncs) {
    veluma::setSyncHookForTesting([ms, &syncs](const QString&) {
        {
            const std::lock_guard<std::mutex> hold(syncs.lock);
            ++syncs.count;
            syncs.most = std::max(syncs.most, ++syncs.underWay);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        const std::lock_guard<std::mutex> hold(syncs.lock);
        --syncs.underWay;
    });
}

// On a disk whose syncs are slow, the copies of many workers reach the disk
// at once: a copy's sync waits for no other copy, only its rename waits for
// its turn, so of two images of one name the later one's copy is still kept.
TEST_F(ExportWindow, CopiesSyncAtOnceOnManyWorkers) {
    ASSERT_NO_FATAL_FAILURE(dropTwoOfOneName());
    Syncs syncs;
    slowSyncs(150, syncs);
    const auto [folder, copies] = exportOn(4);
    EXPECT_EQ(syncs.count, 8);
    EXPECT_GE(syncs.most, 2) << "syncs under way at once";
    EXPECT_EQ(copies.size(), 7u);
    EXPECT_EQ(QImageReader(folder + "/s_same.jpg").size(), QSize(640, 960));
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

// A copy waiting on the disk holds no worker: while the copies before it
// sync, the workers go on encoding the next, so more copies sync at once than
// there are workers; the syncs end in any order, and the copies put in place
// are still those one worker makes.
TEST_F(ExportWindow, CopiesWaitingOnTheDiskHoldNoWorker) {
    ASSERT_NO_FATAL_FAILURE(dropTwoOfOneName());
    const auto [oneFolder, one] = exportOn(1);
    Syncs syncs;
    slowSyncs(400, syncs);
    const auto [folder, copies] = exportOn(2);
    EXPECT_EQ(syncs.count, 8);
    EXPECT_GT(syncs.most, 2) << "syncs under way at once on two workers";
    EXPECT_TRUE(copies == one) << "the copies differ from those of one worker";
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

TEST_F(ExportWindow, OriginalSizeAndTheUngradedBox) {
    load();
    const QString out = home->path() + "/out";
    QDir().mkpath(out);
    Scale_Image& s = Scale_Image::instance();
    s.GN->setValue(true);
    dialogs->answerPath(out);
    s.PushButton1_Action();
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 3);
    EXPECT_EQ(QImageReader(out + "/s_b.jpg").size(), QSize(300, 400));
}

TEST_F(ExportWindow, ACancelledFolderOrACopyOverASourceWritesNothing) {
    // s_a.jpg in the pictures' own folder is an image of the set.
    QDir().mkpath(home->path() + "/pictures");
    writeImage(home->path() + "/pictures/s_a.jpg", 50, 50, Qt::yellow);
    load();
    ASSERT_EQ(w->I_count, 4);
    Scale_Image& s = Scale_Image::instance();
    s.GN->setValue(true);
    dialogs->answerPath(QString());
    s.PushButton1_Action();
    EXPECT_EQ(QDir(pictures).entryList(QDir::Files).size(), 4);
    ASSERT_FALSE(dialogs->asked().empty());
    EXPECT_EQ(dialogs->asked().back().kind, "folder");
    EXPECT_EQ(dialogs->asked().back().text, "Choose A Folder");
    EXPECT_EQ(dialogs->asked().back().prompt, "Choose A Folder To Copy The Images To...");

    dialogs->answerPath(pictures);
    dialogs->answerButton(0);
    s.PushButton1_Action();
    EXPECT_EQ(QImageReader(pictures + "/s_a.jpg").size(), QSize(50, 50));
    EXPECT_EQ(QDir(pictures).entryList(QDir::Files).size(), 4);
}

TEST_F(ExportWindow, PrintToFileWindowIsBuiltAfreshWithItsReadouts) {
    usePaper(612, 792, 18);
    w->photo_type = true;
    w->page_dpi = 72;
    w->print_page_count = 4;
    w->showPrintToFileWindow();
    file_output& f = file_output::instance();
    EXPECT_TRUE(f.all_button->Value());
    EXPECT_FALSE(f.first_menu->isEnabled());
    EXPECT_TRUE(f.with_margins->Value());
    EXPECT_EQ(f.PopupMenu1->Text(), "216 dpi");
    EXPECT_EQ(w->page_dpi, 216);
    EXPECT_EQ(f.print_size->Text(), "8.5 x 11 in");
    EXPECT_EQ(f.Image_size->Text(), "1836 X 2376");

    f.without_margins->setValue(true);
    EXPECT_EQ(f.Image_size->Text(), "1728 X 2268");
    f.PopupMenu1->setListIndex(0); // 72 dpi
    EXPECT_EQ(w->page_dpi, 72);
    EXPECT_EQ(f.Image_size->Text(), "576 X 756");

    // The range pop-ups offer 1..4, and the last never lies before the first.
    f.RadioButton2->setValue(true);
    EXPECT_TRUE(f.first_menu->isEnabled());
    EXPECT_EQ(f.first_menu->ListCount(), 4);
    f.first_menu->setListIndex(2);
    EXPECT_EQ(f.last_menu->ListCount(), 2);
    EXPECT_EQ(f.last_menu->Text(), "3");

    f.PushButton2->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(file_output::exists());
    EXPECT_TRUE(file_output::instance().all_button->Value());
    EXPECT_EQ(w->page_dpi, 216);
}

TEST_F(ExportWindow, PrintToFileRunWritesTheRangeOfContactSheets) {
    load();
    usePaper(612, 792, 18);
    w->TabPanel1->setValue(Window1::ContactSheetPage);
    w->row_cnt = 1;
    w->col_cnt = 1;
    w->print_page_count = 3;
    w->showPrintToFileWindow();
    file_output& f = file_output::instance();
    f.PopupMenu1->setListIndex(0); // 72 dpi
    f.without_margins->setValue(true);
    f.RadioButton2->setValue(true);
    f.first_menu->setListIndex(1);
    f.last_menu->setListIndex(1); // pages 2 to 3
    const QString base = home->path() + "/Trip";
    dialogs->answerPath(base);
    f.PushButton1_Action();

    EXPECT_EQ(w->print_first_page, 2);
    EXPECT_EQ(w->print_last_page, 3);
    EXPECT_EQ(w->print_file_type, "JPEG");
    EXPECT_FALSE(w->print_file_page_margins);
    EXPECT_EQ(w->page_folder, base);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(file_output::exists());
    EXPECT_FALSE(QFileInfo::exists(base));
    EXPECT_FALSE(QFileInfo::exists(base + "_01.jpg"));
    EXPECT_EQ(QImageReader(base + "_02.jpg").size(), QSize(576, 756));
    EXPECT_TRUE(QFileInfo::exists(base + "_03.jpg"));
}

TEST_F(ExportWindow, PrintToFileReadoutsNameThePageFilesWritten) {
    load();
    w->TabPanel1->setValue(Window1::ContactSheetPage);
    w->row_cnt = 1;
    w->col_cnt = 1;
    struct Paper {
        const char* name;
        QPageSize size;
    };
    const Paper papers[] = {{"A4", QPageSize(QPageSize::A4)},
                            {"Letter", QPageSize(QPageSize::Letter)}};
    // Positions in the resolution pop-up: 216, 300 and 450 dpi.
    const int resolutions[] = {2, 6, 7};
    int run = 0;
    for (const Paper& paper : papers) {
        w->pagesetup->setPageLayout(QPageLayout(paper.size, QPageLayout::Portrait,
                                                QMarginsF(17, 17, 17, 17), QPageLayout::Point));
        for (const int position : resolutions) {
            for (const bool margins : {true, false}) {
                w->print_page_count = 1;
                w->showPrintToFileWindow();
                file_output& f = file_output::instance();
                f.PopupMenu1->setListIndex(position);
                (margins ? f.with_margins : f.without_margins)->setValue(true);
                const std::string readout = f.Image_size->Text().toStdString();
                const std::string dataSize = f.file_size->Text().toStdString();
                const QString base = home->path() + QStringLiteral("/Sheet%1").arg(++run);
                dialogs->answerPath(base);
                f.PushButton1_Action();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                const QSize written = QImageReader(base + "_01.jpg").size();
                const std::string files = QStringLiteral("%1 X %2")
                                              .arg(written.width())
                                              .arg(written.height())
                                              .toStdString();
                EXPECT_EQ(readout, files) << paper.name << ", " << w->page_dpi << " dpi"
                                          << (margins ? ", with margins" : ", without");
                const double megabytes =
                    std::round(written.width() * written.height() * 3 / 1e5) / 10;
                EXPECT_EQ(dataSize, veluma::Str(megabytes).toStdString() + " MB");
            }
        }
    }
}

// Page files of an earlier run are replaced only when the user says so: one
// question names the first of them and how many there are, and No leaves
// every file as it was and writes nothing. The name typed, never written
// itself, is not asked about even when a file of that name exists.
TEST_F(ExportWindow, PrintToFileAsksOnceBeforeReplacingPageFiles) {
    load();
    usePaper(612, 792, 18);
    w->TabPanel1->setValue(Window1::ContactSheetPage);
    w->row_cnt = 1;
    w->col_cnt = 1;
    const QString base = home->path() + "/pf";
    ASSERT_TRUE(testing_support::writeText(base, "notes")); // a file of the typed name
    const auto run = [&](int dpiRow, int first, int last, std::optional<int> answer) {
        dialogs->clear();
        w->print_page_count = 3;
        w->showPrintToFileWindow();
        file_output& f = file_output::instance();
        f.PopupMenu1->setListIndex(dpiRow);
        if (first > 0) {
            f.RadioButton2->setValue(true);
            f.first_menu->setListIndex(first - 1);
            f.last_menu->setListIndex(last - first);
        }
        dialogs->answerPath(base);
        if (answer) dialogs->answerButton(*answer);
        f.PushButton1->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const auto saveQuestions = [&] {
        QStringList asked;
        for (const veluma::ScriptedDialogs::Asked& a : dialogs->asked())
            if (a.kind == "save" && !a.prompt.isEmpty()) asked << a.prompt;
        return asked;
    };
    const QStringList pages = {base + "_01.jpg", base + "_02.jpg", base + "_03.jpg"};
    // Every file named after the typed name, with its bytes.
    const auto named = [&] {
        std::map<QString, QByteArray> files;
        for (const QString& name : QDir(home->path()).entryList({"pf*"}, QDir::Files)) {
            QFile file(home->path() + "/" + name);
            if (file.open(QIODevice::ReadOnly)) files[name] = file.readAll();
        }
        return files;
    };

    // The first run asks nothing and writes the three sheets at 300 dpi.
    run(6, 0, 0, std::nullopt);
    EXPECT_TRUE(dialogs->messages().isEmpty());
    EXPECT_TRUE(saveQuestions().isEmpty());
    const std::map<QString, QByteArray> earlier = named();
    ASSERT_EQ(earlier.size(), 4u);
    for (const QString& page : pages)
        ASSERT_EQ(QImageReader(page).size(), QSize(2550, 3300)) << page.toStdString();

    struct Row {
        const char* name;
        int first, last, answer;
        QString question;
        std::vector<int> replaced; // the pages written again at 72 dpi
    };
    const Row rows[] = {
        {"all pages, No",
         0,
         0,
         0,
         "3 page files already exist, the first of them pf_01.jpg.\nDo you want to replace them?",
         {}},
        {"page 2 alone, No",
         2,
         2,
         0,
         "The page file pf_02.jpg already exists.\nDo you want to replace it?",
         {}},
        {"pages 2 to 3, Yes",
         2,
         3,
         1,
         "2 page files already exist, the first of them pf_02.jpg.\nDo you want to replace them?",
         {2, 3}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        run(0, r.first, r.last, r.answer);
        EXPECT_EQ(dialogs->messages().join("\n--\n").toStdString(), r.question.toStdString());
        EXPECT_TRUE(saveQuestions().isEmpty()) << "the typed name is asked about";
        const std::map<QString, QByteArray> now = named();
        if (r.replaced.empty()) {
            EXPECT_TRUE(now == earlier) << "a file was written or changed";
        } else {
            EXPECT_EQ(now.size(), earlier.size());
            for (int page = 1; page <= 3; ++page) {
                const bool again = std::count(r.replaced.begin(), r.replaced.end(), page) > 0;
                EXPECT_EQ(QImageReader(pages[page - 1]).size(),
                          again ? QSize(612, 792) : QSize(2550, 3300))
                    << "page " << page;
            }
        }
    }
}

TEST_F(ExportWindow, ACancelledDestinationWritesNoPageFile) {
    load();
    w->TabPanel1->setValue(Window1::ContactSheetPage);
    w->print_page_count = 1;
    w->showPrintToFileWindow();
    dialogs->answerPath(QString());
    file_output::instance().PushButton1_Action();
    EXPECT_TRUE(w->page_folder.isEmpty());
    EXPECT_EQ(w->print_first_page, 1);
    EXPECT_EQ(w->print_last_page, 1);
    EXPECT_TRUE(QDir(home->path()).entryList({"*.jpg"}, QDir::Files).isEmpty());
}

// A page file or a scaled copy that cannot be written is told with its file
// and the reason; the pages after a failed page file are not tried, and one
// message names every page file and every copy that was not written.
TEST_F(ExportWindow, FailedWritesAreToldWithTheFileAndTheReason) {
    // Twelve pictures, so the copies not written are more than a short list holds.
    QDir().mkpath(home->path() + "/pictures");
    for (char c = 'd'; c <= 'l'; ++c)
        writeImage(home->path() + "/pictures/" + c + ".png", 30, 20, Qt::gray);
    load();
    usePaper(612, 792, 18);
    const QString blocked = home->path() + "/plainfile"; // a file where a folder should be
    ASSERT_TRUE(testing_support::writeText(blocked, "x"));
    const QString head = "The File Could Not Be Written:\n" + blocked + "/Trip_01.jpg\n";
    // Three pages of the page layout, a frame on each.
    for (int page = 1; page <= 3; ++page)
        w->box[veluma::takeFrameSlot(*w)]->loader(page, 20, 20, 0, 144, 144, 1, 0, 0, 0, 0, 1, 1, 0,
                                                  0, "");
    w->layout_page_count = 3;
    for (const Window1::Page page : {Window1::ContactSheetPage, Window1::PageLayoutPage}) {
        SCOPED_TRACE(int(page));
        dialogs->clear();
        w->TabPanel1->setValue(page);
        w->row_cnt = 1;
        w->col_cnt = 1;
        w->print_page_count = 3;
        w->showPrintToFileWindow();
        file_output& f = file_output::instance();
        f.PopupMenu1->setListIndex(0);
        dialogs->answerPath(blocked + "/Trip");
        f.PushButton1->click();
        const QStringList messages = dialogs->messages();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(head)) << messages[0].toStdString();
        const QString untried = "\n\nThe Files Could Not Be Written:\nNot tried: a page before "
                                "could not be written.\n" +
                                blocked + "/Trip_02.jpg\n" + blocked + "/Trip_03.jpg";
        EXPECT_TRUE(messages[0].endsWith(untried)) << messages[0].toStdString();
        EXPECT_GT(messages[0].size(), head.size() + untried.size()) << "the reason is given";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    dialogs->clear();
    Scale_Image& s = Scale_Image::instance();
    s.GN->setValue(true);
    dialogs->answerPath(blocked);
    s.PushButton1->click();
    const QStringList messages = dialogs->messages();
    ASSERT_EQ(messages.size(), 1);
    QStringList copies;
    for (char c = 'a'; c <= 'l'; ++c)
        copies << blocked + "/s_" + c + ".jpg";
    // The reason first, then every copy.
    const QString named = "\n" + copies.join('\n');
    EXPECT_TRUE(messages[0].startsWith("The Files Could Not Be Written:\n"))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].endsWith(named)) << messages[0].toStdString();
    EXPECT_GT(messages[0].size(), named.size() + 31) << "the reason is given";
}

} // namespace

// A copy is fitted into its box from the picture's full size, even when the
// picture is decoded at a reduced size whose sides are rounded up: its
// proportions are those of the photograph.
TEST_F(ExportWindow, CopiesAreFittedFromThePicturesFullSize) {
    pictures = home->path() + "/pictures";
    QDir().mkpath(pictures);
    ASSERT_TRUE(testing_support::writePhotograph(pictures + "/wide.jpg", 1600, 1009, 1));
    ASSERT_TRUE(testing_support::writePhotograph(pictures + "/tall.jpg", 1009, 1600, 2));
    w->Load_folder(pictures);
    ASSERT_EQ(w->I_count, 2);
    const QString out = home->path() + "/out";
    QDir().mkpath(out);
    Scale_Image& s = Scale_Image::instance();
    s.GN->setValue(true);
    s.Size_button[0]->setValue(true); // 160 x 120
    dialogs->answerPath(out);
    s.PushButton1->click();
    // 1600 x 1009 fits 160 x 100.88, 1009 x 1600 fits 75.68 x 120.
    EXPECT_EQ(QImageReader(out + "/s_wide.jpg").size(), QSize(160, 100));
    EXPECT_EQ(QImageReader(out + "/s_tall.jpg").size(), QSize(75, 120));
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

// Pictures whose names take the longest file name the system allows are
// copied under names cut to fit, each its own, without a message: a copy's
// name of 254 to 257 bytes that ends in characters of 2, 3 or 4 bytes takes
// at most 255 bytes of UTF-8 and keeps ".jpg", and two names alike as far as
// the cut stay apart.
TEST_F(ExportWindow, PicturesOfTheLongestNamesAreCopiedUnderNamesCutToFit) {
    pictures = home->path() + "/pictures";
    QDir().mkpath(pictures);
    const QString x(250, QLatin1Char('x'));
    QStringList bases = {x + "a", x + "b"}; // 255 bytes with ".jpg", alike as far as a cut
    bases += testing_support::basesNearTheLongestName();
    // Each picture's copy is told by its size: 160 x 120 and 90 x 120 for the
    // first two, then 160 x (4800 / width) for widths 41, 42, ...
    std::map<std::pair<int, int>, QString> baseOfSize{{{160, 120}, bases[0]},
                                                      {{90, 120}, bases[1]}};
    ASSERT_TRUE(writeImage(pictures + "/" + bases[0] + ".jpg", 400, 300, Qt::red));
    ASSERT_TRUE(writeImage(pictures + "/" + bases[1] + ".jpg", 300, 400, Qt::blue));
    for (int k = 2; k < bases.size(); ++k) {
        ASSERT_LE(QFile::encodeName(bases[k] + ".jpg").size(), 255);
        ASSERT_TRUE(writeImage(pictures + "/" + bases[k] + ".jpg", 39 + k, 30));
        baseOfSize[{160, 4800 / (39 + k)}] = bases[k];
    }
    ASSERT_EQ(baseOfSize.size(), std::size_t(bases.size()));
    w->Load_folder(pictures);
    ASSERT_EQ(w->I_count, bases.size());
    const QString out = home->path() + "/out";
    QDir().mkpath(out);
    Scale_Image& s = Scale_Image::instance();
    s.GN->setValue(true);
    s.Size_button[0]->setValue(true); // 160 x 120
    dialogs->answerPath(out);
    s.PushButton1->click();
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().value(0).toStdString();
    const QByteArrayList written = testing_support::rawFileNamesIn(out);
    EXPECT_EQ(written.size(), bases.size());
    for (const QByteArray& name : written) {
        SCOPED_TRACE(name.toStdString());
        const QSize size = QImageReader(out + "/" + QFile::decodeName(name)).size();
        const auto base = baseOfSize.find({size.width(), size.height()});
        ASSERT_NE(base, baseOfSize.end()) << size.width() << " x " << size.height();
        EXPECT_EQ(testing_support::fittedNameProblem(name, "s_" + base->second + ".jpg", ".jpg"),
                  "");
        baseOfSize.erase(base);
    }
    EXPECT_TRUE(baseOfSize.empty()) << baseOfSize.size() << " pictures have no copy of their own";
    EXPECT_EQ(QDir(pictures).entryList(QDir::Files).size(), bases.size());
}

// A quarter-turned photograph is decoded at the smallest reduced size that
// covers its copy, turned back to the photograph's own axes: a 4000 x 3000
// JPEG turned and copied at "1280 x 960" (720 x 960) decodes at 1/4.
TEST_F(ExportWindow, ATurnedPhotographDecodesAtTheReducedSizeItsCopyNeeds) {
    pictures = home->path() + "/pictures";
    QDir().mkpath(pictures);
    const QString big = pictures + "/big.jpg";
    ASSERT_TRUE(testing_support::writePhotograph(big, 4000, 3000, 1));
    w->Load_folder(pictures);
    ASSERT_EQ(w->I_count, 1);
    w->image_rotation[1] = 1;
    const QString out = home->path() + "/out";
    QDir().mkpath(out);
    Scale_Image& s = Scale_Image::instance();
    s.GN->setValue(true);
    s.Size_button[3]->setValue(true); // 1280 x 960
    std::mutex lock;
    QList<QSize> decoded;
    veluma::setCoveringDecodeHookForTesting([&](const QString& path, QSize size) {
        const std::lock_guard<std::mutex> held(lock);
        if (path == big) decoded << size;
    });
    dialogs->answerPath(out);
    s.PushButton1->click();
    veluma::setCoveringDecodeHookForTesting({});
    EXPECT_EQ(QImageReader(out + "/s_big.jpg").size(), QSize(720, 960));
    ASSERT_FALSE(decoded.isEmpty());
    for (const QSize& size : decoded)
        EXPECT_EQ(size, QSize(1000, 750));
}

// A folder in which a copy would take the place of an image of the set is
// refused before any copy is written, whichever image that is: the first of
// the set as well as a later one.
TEST_F(ExportWindow, AFolderWhereACopyWouldReplaceAnyImageOfTheSetIsRefused) {
    const struct {
        const char* replaced; // the image of the set a copy would replace
        const char* source;   // the image whose copy that is
        int replacedNumber;
    } rows[] = {{"s_x.jpg", "x.jpg", 1}, {"s_a.jpg", "a.jpg", 2}};
    int run = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.replaced);
        Window1::destroyInstance();
        w = &Window1::instance();
        w->thumb_res = 450;
        dialogs->clear();
        const QString folder = home->path() + QStringLiteral("/set%1").arg(++run);
        QDir().mkpath(folder);
        ASSERT_TRUE(writeImage(folder + "/" + r.replaced, 50, 50, Qt::yellow));
        ASSERT_TRUE(writeImage(folder + "/" + r.source, 80, 60, Qt::red));
        w->Load_folder(folder);
        ASSERT_EQ(w->I_count, 2);
        ASSERT_EQ(QFileInfo(w->g_file2[r.replacedNumber]).fileName(), r.replaced);
        Scale_Image& s = Scale_Image::instance();
        s.GN->setValue(true);
        dialogs->answerPath(folder);
        s.PushButton1->click();
        EXPECT_EQ(dialogs->messages(),
                  QStringList{QStringLiteral("The scaled copy of ") + r.source +
                              " would replace the image " + r.replaced +
                              ". Choose another folder for the scaled images."});
        EXPECT_EQ(QImageReader(folder + "/" + r.replaced).size(), QSize(50, 50));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);
    }
}
