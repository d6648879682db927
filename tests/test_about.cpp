/*
 * Checks the About box's version text, then its showing, hiding and icon. Both tests work on the
 * single box that AboutBox::instance() returns, with a MyApp made beforehand.
 */
#include <gtest/gtest.h>

#include "app/about_box.h"
#include "app/my_app.h"
#include "mainwindow/window1.h"
#include "tests/support/test_support.h"

using testing_support::ShellTest;

class About : public ShellTest {};

TEST_F(About, VersionTextForReleaseAndPreRelease) {
    struct Row {
        int major, minor, bug, stage, pre;
        const char* text;
    };
    // Stage 3 drops the suffix, so the 4 in the first row must not appear; stages 2 and 0 add "b"
    // and the last number, even when that is 0.
    const Row rows[] = {{2, 1, 3, 3, 4, "Version 2.1.3"},
                        {2, 1, 3, 2, 4, "Version 2.1.3b4"},
                        {1, 10, 0, 3, 0, "Version 1.10.0"},
                        {1, 0, 0, 0, 0, "Version 1.0.0b0"}};
    for (const Row& r : rows) {
        MyApp app;
        app.MajorVersion = r.major;
        app.MinorVersion = r.minor;
        app.BugVersion = r.bug;
        app.StageCode = r.stage;
        app.NonReleaseVersion = r.pre;
        AboutBox* box = AboutBox::instance();
        EXPECT_EQ(box->StaticText2->text(), r.text);
        // Deleted so that the next row gets a new box, made under its own version numbers.
        delete box;
    }
}

TEST_F(About, MenuShowsItAPressHidesItAndTheSameBoxReturns) {
    MyApp app;
    Window1& w = Window1::instance();
    w._About_Action();
    AboutBox* box = AboutBox::instance();
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->size(), QSize(285, 225));
    EXPECT_EQ(box->StaticText1->text(), "Veluma");
    box->Event_MouseDown(10, 10);
    EXPECT_FALSE(box->isVisible());
    w._About_Action();
    EXPECT_EQ(AboutBox::instance(), box);
    EXPECT_TRUE(box->isVisible());

    // Painted on request, so the pixels can be read without waiting for a paint event.
    box->Canvas1->paintIntoBacking();
    const QImage& img = box->Canvas1->backing().image();
    EXPECT_EQ(img.size(), QSize(80, 80));
    int coloured = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) {
            const QColor c = QColor::fromRgb(img.pixel(x, y));
            // Greys and white have little or no saturation and are not counted.
            if (c.saturation() > 80) ++coloured;
        }
    EXPECT_GT(coloured, 400); // the icon is drawn, scaled to the canvas
}
