// Every font menu of the program on a machine whose font list starts with
// other fonts than this one's: a program font name that is not installed
// ("Geneva", the default of every font setting) picks its stand-in font, the
// same on every machine, never whatever font the system happens to list first.

#include <QFile>
#include <QFontDatabase>

#include <gtest/gtest.h>

#include "app/my_app.h"
#include "effects/water_mark_dialog.h"
#include "mainwindow/window1.h"
#include "platform/controls.h"
#include "platform/picture.h"
#include "project/project_window.h"
#include "tests/support/test_support.h"
#include "text/caption_window.h"
#include "text/page_text.h"

namespace {

// An installed serif under a name that sorts before every other font, so the
// system's list begins "Aldine Serif", "DejaVu Math TeX Gyre", ... as on a
// machine with more fonts than the two the program ships with.
int installLeadingSerif() {
    QFile f(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    QByteArray data = f.readAll();
    data.replace(QByteArray("DejaVu Serif"), QByteArray("Aldine Serif"));
    const QString from = QStringLiteral("DejaVu Serif"), to = QStringLiteral("Aldine Serif");
    auto utf16 = [](const QString& s) {
        QByteArray b;
        for (QChar c : s)
            b.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
        return b;
    };
    data.replace(utf16(from), utf16(to));
    return QFontDatabase::addApplicationFontFromData(data);
}

class FontMenus : public testing_support::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        font = installLeadingSerif();
        app = std::make_unique<MyApp>();
        app->mPrefs = app->MakePreferences();
    }
    void TearDown() override {
        captionwindow::destroyInstance();
        if (WaterMark::exists()) WaterMark::destroyInstance();
        if (page_text::exists()) page_text::destroyInstance();
        ShellTest::TearDown();
        app.reset();
        if (font >= 0) QFontDatabase::removeApplicationFont(font);
    }
    static QString rowOf(veluma::BevelButton* b) { return b->List(b->MenuValue()); }
    std::unique_ptr<MyApp> app;
    int font = -1;
};

TEST_F(FontMenus, GenevaPicksItsStandInInEveryMenu) {
    ASSERT_GE(font, 0);
    const QStringList fonts = QFontDatabase::families();
    ASSERT_EQ(fonts.value(0), QStringLiteral("Aldine Serif"));
    const QString standIn = veluma::programFont(QStringLiteral("Geneva"), 12).family();
    ASSERT_TRUE(fonts.indexOf(standIn) > 1) << "the stand-in is not the first row offered";

    Window1& w = Window1::instance();
    struct Menu {
        const char* name;
        QString shown;
        QString setting;
    };
    const Menu menus[] = {
        {"page layout file names", rowOf(w.pl_imagename_font), w.layout_caption_font},
        {"page layout captions", rowOf(w.pl_caption_font), w.pl_image_caption_font},
        {"contact sheet file names", rowOf(w.cs_imagename_font), w.contact_caption_font},
        {"contact sheet captions", rowOf(w.cs_caption_font), w.cs_image_caption_font},
    };
    for (const Menu& m : menus) {
        EXPECT_EQ(m.shown.toStdString(), standIn.toStdString()) << m.name;
        EXPECT_EQ(m.setting.toStdString(), standIn.toStdString()) << m.name;
    }

    captionwindow& c = captionwindow::instance();
    EXPECT_EQ(c.pg_font_menu->Text(), standIn);
    EXPECT_EQ(c.sub_font_menu->Text(), standIn);
    EXPECT_EQ(w.pg_caption_font, standIn);
    EXPECT_EQ(w.sub_caption_font, standIn);

    EXPECT_EQ(page_text::instance().pg_font_menu->Text(), standIn);

    WaterMark& m = WaterMark::instance();
    EXPECT_EQ(m.pg_font_menu->Text(), standIn);
    EXPECT_EQ(w.water_mark_font, standIn);

    // A project naming "Geneva" restores the same row.
    EXPECT_EQ(veluma::installedFontRow(QStringLiteral("Geneva")), fonts.indexOf(standIn) - 1);
    // A name that is installed keeps its own row.
    EXPECT_EQ(veluma::installedFontRow(QStringLiteral("Liberation Serif")),
              fonts.indexOf(QStringLiteral("Liberation Serif")) - 1);
}

} // namespace
