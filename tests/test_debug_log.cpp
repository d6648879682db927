#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <functional>

#include "app/debug_log_list.h"
#include "app/debug_window.h"
#include "mainwindow/window1.h"
#include "tests/support/test_support.h"

using testing_support::ShellTest;

namespace {
QStringList fileLines() {
    QFile f(debugFilePath());
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}
QStringList listRows() {
    QStringList rows;
    auto* l = debug_window::instance()->debug_list;
    for (int i = 0; i < l->count(); ++i)
        rows << l->text(i);
    return rows;
}
} // namespace

class DebugLog : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        home->makeCommandsFolder();
    }
};

TEST_F(DebugLog, OffByDefaultAndThenNewestFirst) {
    Window1& w = Window1::instance();
    w.memo("ignored");
    EXPECT_FALSE(debug_window::exists());
    EXPECT_FALSE(QFile::exists(debugFilePath()));

    w.VersionText->setText("v 1.0.0");
    w.Canvas12->MouseDown(5, 5); // the logo opens the window and turns logging on
    EXPECT_TRUE(w.debug_enable);
    EXPECT_TRUE(w.VersionText->text().isEmpty());
    w.memo("first");
    w.memo("second");
    w.memo("");
    EXPECT_EQ(listRows(), (QStringList{"", "second", "first"}));
    EXPECT_FALSE(QFile::exists(debugFilePath())); // box not ticked
    EXPECT_FALSE(debug_window::instance()->reset_debug->isEnabled());

    debug_window::instance()->PushButton1->click();
    EXPECT_TRUE(listRows().isEmpty());
}

TEST_F(DebugLog, FileHasHeaderThenOneLinePerTextAndSurvivesUntickAndReset) {
    Window1& w = Window1::instance();
    w.Canvas12->MouseDown(0, 0);
    debug_window* dw = debug_window::instance();
    dw->debug_file->click();
    EXPECT_TRUE(dw->reset_debug->isEnabled());
    dw->reset_debug->click(); // nothing made yet: nothing happens
    w.memo("Starting TIFF Save");
    QStringList lines = fileLines(); // flushed at once: readable while still open
    ASSERT_EQ(lines.size(), 3);
    EXPECT_FALSE(lines[0].isEmpty());
    EXPECT_TRUE(lines[1].contains(':')); // time with seconds
    EXPECT_EQ(lines[2], "Starting TIFF Save");

    dw->debug_file->click(); // untick: list only
    w.memo("list only");
    dw->debug_file->click(); // tick again: same file, no second header
    w.memo("Image Fits");
    EXPECT_EQ(fileLines().mid(2), (QStringList{"Starting TIFF Save", "Image Fits"}));
    EXPECT_TRUE(dw->reset_debug->isEnabled());

    dw->reset_debug->click();
    EXPECT_FALSE(dw->debug_file_made);
    w.memo("fresh");
    lines = fileLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[2], "fresh");
}

TEST_F(DebugLog, ClosingTheWindowTurnsLoggingOffAndTheNextIsFresh) {
    Window1& w = Window1::instance();
    w.Canvas12->MouseDown(0, 0);
    w.memo("x");
    debug_window::instance()->close(); // deletes itself
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w.debug_enable);
    EXPECT_FALSE(debug_window::exists());
    w.memo("after close");
    EXPECT_FALSE(debug_window::exists());
    w.Canvas12->MouseDown(0, 0);
    EXPECT_TRUE(listRows().isEmpty());
    EXPECT_FALSE(debug_window::instance()->debug_file->Value());
}

TEST_F(DebugLog, LogoIsDrawnBlackThroughTheLogoMask) {
    Window1& w = Window1::instance();
    w.Canvas12->paintIntoBacking();
    const QImage& img = w.Canvas12->backing().image();
    int black = 0, other = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            (qAlpha(img.pixel(x, y)) == 255 && qGray(img.pixel(x, y)) < 40 ? black : other)++;
    EXPECT_GT(black, 50);  // the dark artwork
    EXPECT_GT(other, 500); // the page shows through the light parts
}

// A load logs a few texts per image and hands back to the event loop between
// images; the texts logged that way cost the same with a long list as with an
// empty one.
TEST_F(DebugLog, LoggingCostsTheSameHoweverLongTheListIs) {
    Window1& w = Window1::instance();
    w.Canvas12->MouseDown(0, 0);
    const auto burst = [&w] {
        double best = 1e9;
        for (int round = 0; round < 3; ++round) {
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < 150; ++i) {
                w.memo(QStringLiteral("OpenPicture=%1").arg(i));
                w.memo(QStringLiteral("CREATE CACHE IMAGE - STD"));
                QCoreApplication::processEvents();
            }
            best = std::min(best, t.nsecsElapsed() / 1e6);
        }
        return best;
    };
    const double shortList = burst();
    for (int i = 0; i < 20000; ++i)
        w.memo(QStringLiteral("Image Fits %1").arg(i));
    const double longList = burst();
    EXPECT_EQ(debug_window::instance()->debug_list->count(), 20000 + 2 * 3 * 150 * 2);
    EXPECT_LT(longList, 3 * shortList + 50) << shortList << " ms with a short list";
}

// The rows on screen follow the texts: the newest drawn on top, and nothing
// after Clear.
TEST_F(DebugLog, ListDrawsTheNewestTextOnTop) {
    Window1& w = Window1::instance();
    w.Canvas12->MouseDown(0, 0);
    auto* list = debug_window::instance()->debug_list;
    const auto topRow = [list] {
        const QImage shot = list->viewport()->grab().toImage();
        return shot.copy(0, 0, shot.width(), list->fontMetrics().height());
    };
    // Texts logged together are shown together, a moment later: the top row
    // is looked at until it shows what is awaited, however long the machine
    // takes to get there.
    const auto topRowBecomes = [&](const std::function<bool(const QImage&)>& awaited) {
        QImage row;
        static_cast<void>(QTest::qWaitFor([&] { return awaited(row = topRow()); }, 30000));
        return row;
    };
    const QImage empty = topRow(); // nothing logged yet
    w.memo("Starting TIFF Save");
    const QImage older = topRowBecomes([&](const QImage& row) { return row != empty; });
    EXPECT_NE(older, empty);
    w.memo("Image Fits");
    const QImage newer = topRowBecomes([&](const QImage& row) { return row != older; });
    EXPECT_NE(newer, older);
    list->clear();
    w.memo("Image Fits");
    EXPECT_EQ(topRowBecomes([&](const QImage& row) { return row == newer; }), newer);
    debug_window::instance()->PushButton1->click();
    EXPECT_EQ(topRowBecomes([&](const QImage& row) { return row == empty; }), empty);
}

namespace {

// The list as the screen shows it, as last painted: the screen's copy of the
// window, taken without painting anything again.
QImage listOnScreen(const debug_log_list* list) {
    const QWidget* view = list->viewport();
    const QPoint at = view->mapTo(view->window(), QPoint(0, 0));
    return view->screen()
        ->grabWindow(view->window()->winId(), at.x(), at.y(), view->width(), view->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// How many pixels of a row of the list are of the colour.
int pixelsOf(const QImage& shot, int row, int rowHeight, const QColor& colour) {
    int n = 0;
    for (int y = row * rowHeight; y < (row + 1) * rowHeight && y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            n += shot.pixelColor(x, y) == colour;
    return n;
}

} // namespace

// The texts logged appear on the screen by themselves, as the list paints
// them; a click on a row selects that row, which shows highlighted.
TEST_F(DebugLog, TheScreenShowsNewTextsAndTheRowClicked) {
    Window1& w = Window1::instance();
    w.Canvas12->MouseDown(0, 0);
    debug_window* dw = debug_window::instance();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dw));
    debug_log_list* list = dw->debug_list;
    const int h = list->fontMetrics().height() + 2;
    const QColor ink = list->palette().color(QPalette::Text);
    const QColor highlight = list->palette().color(QPalette::Highlight);
    const QColor paper = list->viewport()->palette().color(list->viewport()->backgroundRole());
    const int rowArea = h * list->viewport()->width();
    // The screen is looked at until it shows what is awaited: the list paints
    // when the machine comes to it, and texts logged together a moment later.
    QImage shot;
    const auto screenShows = [&](const std::function<bool()>& awaited) {
        return QTest::qWaitFor([&] { return (shot = listOnScreen(list), awaited()); }, 30000);
    };
    ASSERT_TRUE(screenShows([&] { return pixelsOf(shot, 0, h, paper) == rowArea; }))
        << "the empty list is never painted";
    const QImage empty = shot;
    for (int row = 0; row < 3; ++row)
        ASSERT_EQ(pixelsOf(empty, row, h, ink), 0);

    for (const char* text : {"First Text", "Second Text", "Third Text"})
        w.memo(text);
    screenShows([&] { return pixelsOf(shot, 2, h, ink) > 0; });
    const QImage logged = shot;
    for (int row = 0; row < 3; ++row)
        EXPECT_GT(pixelsOf(logged, row, h, ink), 0) << "row " << row;
    EXPECT_EQ(pixelsOf(logged, 3, h, ink), 0);

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(30, 2 * h + h / 2));
    screenShows([&] { return pixelsOf(shot, 2, h, highlight) > rowArea / 2; });
    const QImage clicked = shot;
    EXPECT_GT(pixelsOf(clicked, 2, h, highlight), rowArea / 2);
    for (const int row : {0, 1, 3})
        EXPECT_EQ(pixelsOf(clicked, row, h, highlight), 0) << "row " << row;
}
