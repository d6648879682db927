// Every font menu of the program on a machine whose font list starts with
// other fonts than this one's: a program font name that is not installed
// ("Geneva", the default of every font setting) picks its stand-in font, the
// same on every machine, never whatever font the system happens to list first.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QMenu>
#include <QtEndian>

#include <gtest/gtest.h>

#include "app/menu.h"
#include "app/my_app.h"
#include "effects/water_mark_dialog.h"
#include "mainwindow/window1.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/picture.h"
#include "prefs/pref_container.h"
#include "project/project_window.h"
#include "tests/support/test_support.h"
#include "text/caption_window.h"
#include "text/page_text.h"

namespace {

// The installed DejaVu Serif under another family name (of its length), and
// with another maker's four-letter vendor code when one is given: the font
// list tags a family that several makers' fonts share with their codes.
int installSerif(const QString& family, const QByteArray& vendor = {}) {
    QFile f(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    QByteArray data = f.readAll();
    data.replace(QByteArray("DejaVu Serif"), family.toLatin1());
    auto utf16 = [](const QString& s) {
        QByteArray b;
        for (QChar c : s)
            b.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
        return b;
    };
    data.replace(utf16(QStringLiteral("DejaVu Serif")), utf16(family));
    if (vendor.size() == 4) {
        // The vendor code lies 58 bytes into the OS/2 table.
        const int tables = qFromBigEndian<quint16>(data.constData() + 4);
        for (int i = 0; i < tables; ++i) {
            const char* entry = data.constData() + 12 + 16 * i;
            if (QByteArray(entry, 4) == "OS/2")
                data.replace(qFromBigEndian<quint32>(entry + 8) + 58, 4, vendor);
        }
    }
    return QFontDatabase::addApplicationFontFromData(data);
}

// An installed serif under a name that sorts before every other font, so the
// system's list begins "Aldine Serif", "DejaVu Math TeX Gyre", ... as on a
// machine with more fonts than the two the program ships with.
int installLeadingSerif() {
    return installSerif(QStringLiteral("Aldine Serif"));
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

// A project names its fonts as the font list of the machine that wrote it:
// with the maker's tag where several makers' fonts share a family, without
// one where a single one makes it. Each font menu finds the family again in
// a new run here, its setting takes the row found, and the project saved
// again names that row.
TEST_F(FontMenus, FontsTaggedOrNotComeBackThroughAProject) {
    const int makers[] = {installSerif(QStringLiteral("Tallis Serif"), "AAAA"),
                          installSerif(QStringLiteral("Tallis Serif"), "BBBB")};
    const QStringList offered = veluma::fontMenuRows();
    ASSERT_TRUE(offered.contains(QStringLiteral("Tallis Serif [AAAA]")))
        << offered.join('|').toStdString();
    ASSERT_TRUE(offered.contains(QStringLiteral("Tallis Serif [BBBB]")));
    ASSERT_TRUE(offered.contains(QStringLiteral("DejaVu Sans")));
    ASSERT_FALSE(offered.contains(QStringLiteral("Tallis Serif")));

    const char* const keys[] = {"cs_imagename_font", "cs_caption_font",   "pg_caption_font",
                                "sub_caption_font",  "pl_imagename_font", "pl_caption_font"};
    const auto command = [](const char* item) {
        QAction* a = Menu::instance().item(item);
        a->setEnabled(true);
        a->trigger();
    };
    // The six font lines of a project file, in the file's order.
    const auto fontsIn = [&](const QString& file) {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
        QStringList fonts;
        for (const char* key : keys)
            fonts << lines.value(lines.indexOf(QLatin1String(key)) + 1);
        return fonts;
    };

    // A project of one image, saved as a user saves it.
    home->makeCommandsFolder();
    Window1* w = &Window1::instance();
    w->thumb_res = 450;
    const QString picture = home->path() + "/a.png";
    ASSERT_TRUE(testing_support::writeImage(picture, 40, 30));
    w->Load_folder(picture);
    ASSERT_TRUE(w->image_ready);
    const QString written = home->path() + "/written.plx";
    dialogs->answerPath(written);
    command("FileSaveLayout");
    QFile f(written);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray original = f.readAll();
    f.close();

    struct Row {
        const char* saved; // as the writing machine's list named it
        const char* found; // the row of this machine's menus
    };
    const Row rows[] = {
        {"Tallis Serif [BBBB]", "Tallis Serif [BBBB]"}, // written here
        {"Tallis Serif", "Tallis Serif [AAAA]"},        // one maker there
        {"Tallis Serif [CCCC]", "Tallis Serif [AAAA]"}, // a maker not installed here
        {"DejaVu Sans [PfEd]", "DejaVu Sans"},          // several makers there, one here
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.saved);
        QStringList lines = QString::fromUtf8(original).split('\n');
        for (const char* key : keys)
            lines[lines.indexOf(QLatin1String(key)) + 1] = QString::fromLatin1(r.saved);
        const QString project = home->path() + "/project.plx";
        ASSERT_TRUE(testing_support::writeText(project, lines.join('\n').toUtf8()));

        // A new run opens it.
        app->mPrefs->Write();
        captionwindow::destroyInstance();
        Window1::destroyInstance();
        w = &Window1::instance();
        w->thumb_res = 450;
        dialogs->clear();
        dialogs->answerPath(project);
        command("FileOpenLayout");
        ASSERT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join('|').toStdString();

        const std::string found = r.found;
        captionwindow& c = captionwindow::instance();
        const QString shown[] = {rowOf(w->cs_imagename_font), rowOf(w->cs_caption_font),
                                 c.pg_font_menu->Text(),      c.sub_font_menu->Text(),
                                 rowOf(w->pl_imagename_font), rowOf(w->pl_caption_font)};
        const QString settings[] = {w->contact_caption_font, w->cs_image_caption_font,
                                    w->pg_caption_font,      w->sub_caption_font,
                                    w->layout_caption_font,  w->pl_image_caption_font};
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(shown[k].toStdString(), found) << keys[k];
            EXPECT_EQ(settings[k].toStdString(), found) << keys[k];
        }

        const QString again = home->path() + "/again.plx";
        dialogs->answerPath(again);
        command("FileSaveAsLayout");
        EXPECT_EQ(fontsIn(again).join('|').toStdString(),
                  QStringList(6, QString::fromLatin1(r.found)).join('|').toStdString());
    }
    captionwindow::destroyInstance();
    Window1::destroyInstance();
    for (int id : makers)
        QFontDatabase::removeApplicationFont(id);
}

} // namespace
