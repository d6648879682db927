#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QListWidget>
#include <QPushButton>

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
    QListWidget* l = debug_window::instance()->debug_list;
    for (int i = 0; i < l->count(); ++i) rows << l->item(i)->text();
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
