// Saving and opening projects through the main window: a round trip of
// what the user arranged through the real windows, damaged files from every
// way in, images that moved, and the load confirmation's two answers.

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "app/menu.h"
#include "app/my_app.h"
#include "effects/water_mark_dialog.h"
#include "export/file_output.h"
#include "mainwindow/window1.h"
#include "pagelayout/canvas_editing.h"
#include "pagelayout/margins_window.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/event_loop.h"
#include "platform/fonts.h"
#include "platform/form_controls.h"
#include "platform/printing.h"
#include "prefs/pref_container.h"
#include "project/load_layout_win.h"
#include "project/lost_file.h"
#include "project/project_format.h"
#include "project/project_window.h"
#include "support/test_support.h"
#include "text/caption_window.h"

using namespace veluma;

namespace {

class ProjectWindow : public testing_support::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        home->makeCommandsFolder();
        app = std::make_unique<MyApp>();
        app->mPrefs = app->MakePreferences();
        start();
        pics = home->path() + "/pics";
        QDir().mkpath(pics);
    }
    void TearDown() override {
        load_layout_win::destroyInstance();
        endWindows();
        ShellTest::TearDown();
        app.reset();
    }
    void endWindows() {
        if (captionwindow::exists()) captionwindow::destroyInstance();
        if (WaterMark::exists()) WaterMark::destroyInstance();
    }
    // A new run: the windows are made anew from the preferences the last run wrote.
    void start() {
        w = &Window1::instance();
        w->thumb_res = 450;
    }
    void restart() {
        app->mPrefs->Write();
        endWindows();
        Window1::destroyInstance();
        start();
    }
    // A first run: no preference file yet.
    void firstRun() {
        endWindows();
        Window1::destroyInstance();
        QFile::remove(app->mPrefs->filePath());
        app->mPrefs = app->MakePreferences();
        start();
    }
    // Loads n images a.png, b.png ... from pics as the set.
    void loadImages(int n) {
        for (int i = 1; i <= n; ++i) {
            const QString f = pics + "/" + QChar('a' + i - 1) + ".png";
            testing_support::writeImage(f, 40 + i, 30);
            storeImageFile(*w, i, f);
            w->Load_thumb_buff(f, w->thumb_res, i, QString());
        }
        w->I_count = n;
        w->image_ready = true;
    }
    void menu(const char* item) {
        QAction* a = Menu::instance().item(item);
        a->setEnabled(true);
        a->trigger();
    }
    QString saveProject(const QString& name = "saved.plx") {
        const QString file = home->path() + "/" + name;
        dialogs->answerPath(file);
        menu("FileSaveLayout");
        return file;
    }
    void openProject(const QString& file) {
        dialogs->answerPath(file);
        menu("FileOpenLayout");
    }
    QByteArray prefsFile() const {
        QFile f(app->mPrefs->filePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Ctrl+S in the main window, as the user saves a project.
    void pressSave() {
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : w, Qt::Key_S, Qt::ControlModifier);
    }
    int asked(const char* kind) const {
        int n = 0;
        for (const auto& a : dialogs->asked())
            n += a.kind == kind;
        return n;
    }
    std::unique_ptr<MyApp> app;
    Window1* w = nullptr;
    QString pics;
};

int clickIn(QDialog& d, const char* button, bool tick = false) {
    if (tick) d.findChild<CheckBox*>("rotation_bypass")->click();
    d.findChild<QPushButton*>(button)->click();
    return d.result();
}

// The caption window shown as the page caption box shows it, active, so keys
// go where the user's keys go.
captionwindow& showCaptionWindow(CheckBox* pageCaptionBox) {
    if (pageCaptionBox->Value()) pageCaptionBox->click();
    pageCaptionBox->click();
    captionwindow& c = captionwindow::instance();
    EXPECT_TRUE(c.isVisible());
    c.activateWindow();
    QApplication::setActiveWindow(&c);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&c));
    return c;
}

// Types into the field that has the keyboard focus, after a click on
// clickFirst when given.
void typeText(const QString& text, QWidget* clickFirst = nullptr) {
    if (clickFirst) QTest::mouseClick(clickFirst, Qt::LeftButton);
    QWidget* field = QApplication::focusWidget();

    ASSERT_TRUE(field);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

// Picks a row of a pop-up menu with the arrow keys, as from the keyboard.
void pick(PopupMenu* menu, int row) {
    ASSERT_TRUE(menu->isEnabled());
    for (int i = menu->ListCount(); i > 0 && menu->currentIndex() != row; --i)
        QTest::keyClick(menu, menu->currentIndex() < row ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(menu->currentIndex(), row);
}

// What the windows and the renderers hold of the arrangement.
struct Seen {
    PageCaptionSettings caption;
    QStringList alignmentPictures;
    bool subControlsEnabled = false;
    QImage sheet;
    QImage layout;
    QStringList state; // the rest of the arrangement, one entry per thing
};

Seen seen(Window1& w) {
    Seen s;
    captionwindow& c = captionwindow::instance();
    s.caption = c.settings();
    for (BevelButton* b : {c.left_bb, c.center_bb, c.right_bb})
        s.alignmentPictures << captionwindow::iconName(b);
    s.subControlsEnabled = c.sub_captiontext->isEnabled() && c.sub_gap->isEnabled();
    for (int i = 1; i <= kMaxImages; ++i)
        s.state << QString("%1 %2 %3 %4 %5")
                       .arg(w.thumb_grade[i])
                       .arg(w.thumb_order[i])
                       .arg(w.suppress_thumb[i])
                       .arg(w.thumb_caption[i])
                       .arg(w.image_rotation[i]);
    for (int i = 1; i <= w.I_count; ++i)
        s.state << w.g_file[i];
    s.state << QString(
                   "shadow %1 %2 keyline %3 margin %4 rows %5 cols %6 square %7 names %8 tall %9")
                   .arg(w.cs_shadow_ls)
                   .arg(w.cs_shadow_lsb)
                   .arg(w.cs_keyline_color.name())
                   .arg(w.margin_left)
                   .arg(w.cs_rows->ListIndex())
                   .arg(w.cs_cols->ListIndex())
                   .arg(w.cs_square_bounds->Value())
                   .arg(w.cs_image_name->Value())
                   .arg(w.cs_rotation_tall->Value());
    for (int i = 1; i <= w.layout_pointer; ++i) {
        const p_layout& f = *w.box[i];
        s.state << QString("frame %1 %2 %3 %4 %5 %6 %7 %8")
                       .arg(f.page())
                       .arg(f.x_pt())
                       .arg(f.y_pt())
                       .arg(f.rot())
                       .arg(f.x_size())
                       .arg(f.image())
                       .arg(f.cy_size())
                       .arg(f.cap());
    }
    for (int i = 1; i <= w.text_pointer; ++i) {
        const pagetext& p = *w.text_box[i];
        s.state << QString("text %1 %2 %3 %4 %5 %6")
                       .arg(p.font())
                       .arg(p.font_size())
                       .arg(p.x_pt())
                       .arg(p.words())
                       .arg(p.t_color().name())
                       .arg(p.lines());
    }
    w.TabPanel1->setValue(Window1::ContactSheetPage);
    w.panel_contact_sheet("SCREEN");
    if (w.canvas_buffer) s.sheet = w.canvas_buffer->image().copy();
    w.TabPanel1->setValue(Window1::PageLayoutPage);
    w.panel_page_layout(1, "SCREEN");
    if (w.canvas_buffer) s.layout = w.canvas_buffer->image().copy();
    return s;
}

} // namespace

// Each row arranges what a user arranges, saves with File > Save Project,
// quits and starts again, opens the project with File > Open Project and
// finds the windows and the drawn pages as they were, the preference file
// untouched by the opening.
TEST_F(ProjectWindow, WhatTheUserArrangedComesBackInANewRun) {
    struct Row {
        const char* name;
        std::function<void(Window1&)> arrange;
        std::function<void(Window1&)> afterSave = {}; // still in the same run
        bool watermarkWhenOpening = false;
        std::function<void(const QByteArray&)> checkFile = {};
    };
    const Row rows[] = {
        {"page caption typed in the window and confirmed with OK, changed before quitting",
         [](Window1& w) {
             captionwindow& c = showCaptionWindow(w.cs_page_caption);
             typeText("Holiday 2024", c.captiontext);
             QTest::mouseClick(c.right_bb, Qt::LeftButton);
             pick(c.pg_sizemenu, 7); // "48"
             c.cap_main_bold->click();
             c.cap_main_underline->click();
             c.pg_sub_caption->click(); // the keys now go to the sub caption
             typeText("Day one");
             pick(c.sub_sizemenu, 4); // "18"
             pick(c.sub_gap, 5);      // 10 points
             c.cap_sub_italic->click();
             c.PushButton1->click();
         },
         [](Window1& w) {
             captionwindow& c = showCaptionWindow(w.cs_page_caption);
             typeText("Another trip", c.captiontext);
             QTest::mouseClick(c.left_bb, Qt::LeftButton);
             pick(c.pg_sizemenu, 2);
             c.pg_sub_caption->click();
             c.PushButton1->click();
         }},
        {"page caption typed and never confirmed, the window still open",
         [](Window1& w) {
             w.layout_page_count = 1;
             w.box[takeFrameSlot(w)]->loader(1, 20, 150, 0, 216, 144, 1, 0, 0, 0, 0, 1, 1, 0, 0,
                                             "");
             captionwindow& c = showCaptionWindow(w.pl_page_caption);
             typeText("Unconfirmed", c.captiontext);
             c.pg_sub_caption->click();
             typeText("below");
             pick(c.sub_gap, 10);
         }},
        {"first save of a run, the caption window never made",
         [](Window1&) { ASSERT_FALSE(captionwindow::exists()); },
         {},
         false,
         [](const QByteArray& file) {
             // The window's stored sizes, gap and fonts are written, not empty values.
             EXPECT_TRUE(file.contains("\npg_sizemenu\n6\n"));
             EXPECT_TRUE(file.contains("\nsub_sizemenu\n2\n"));
             EXPECT_TRUE(file.contains("\nsub_caption_gap\n2\n"));
             EXPECT_FALSE(file.contains("\npg_caption_font\n\n"));
             EXPECT_FALSE(file.contains("\nsub_caption_font\n\n"));
         }},
        {"watermark dialog made, its text size other than the caption size",
         [](Window1& w) {
             WaterMark& d = WaterMark::instance();
             pick(d.pg_sizemenu, 1);
             captionwindow& c = showCaptionWindow(w.cs_page_caption);
             typeText("Sized", c.captiontext);
             pick(c.pg_sizemenu, 8); // "72"
         },
         {},
         true},
        {"contact sheet options, images, frames and page texts",
         [](Window1& w) {
             pick(w.cs_rows, 1);
             pick(w.cs_cols, 2);
             w.cs_square_bounds->click();
             w.cs_image_name->click();
             w.cs_rotation_tall->click();
             w.thumb_grade[2] = GradeA;
             w.thumb_order[1] = 3;
             w.thumb_order[3] = 1;
             w.suppress_thumb[3] = true;
             w.thumb_caption[1] = "caption";
             w.image_rotation[2] = -1;
             w.cs_shadow_ls = -4;
             w.cs_shadow_lsb = 0.25;
             w.cs_keyline_color = QColor(10, 20, 30);
             w.margin_left = 12;
             w.layout_page_count = 1;
             const int f = takeFrameSlot(w);
             w.box[f]->loader(1, 5, 6, 1, 216, 144, 2, 0, 0, 0, 0, 1, 0.75f, 0, 0, "frame");
             const int p = takePageTextSlot(w);
             w.text_box[p]->loader("DejaVu Sans", 12, 1, 30, 40, 1, 50, 20, QColor(0, 0, 255),
                                   "a\rb", 2, 0);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        firstRun();
        dialogs->clear();
        loadImages(3);
        r.arrange(*w);
        const QString file = saveProject();
        ASSERT_TRUE(QFile::exists(file));
        QFile saved(file);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        if (r.checkFile) r.checkFile(saved.readAll());
        const Seen before = seen(*w);
        ASSERT_FALSE(before.sheet.isNull());
        ASSERT_FALSE(before.layout.isNull());
        if (r.afterSave) r.afterSave(*w);

        restart();
        int waterMarkSize = 0, waterMarkRow = 0;
        if (r.watermarkWhenOpening) {
            waterMarkRow = WaterMark::instance().pg_sizemenu->ListIndex();
            waterMarkSize = w->water_mark_size;
        }
        const QByteArray prefs = prefsFile();
        openProject(file);
        EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join("|").toStdString();
        EXPECT_EQ(prefsFile().toStdString(), prefs.toStdString());
        if (r.watermarkWhenOpening) {
            EXPECT_EQ(w->water_mark_size, waterMarkSize);
            EXPECT_EQ(WaterMark::instance().pg_sizemenu->ListIndex(), waterMarkRow);
        }
        ASSERT_EQ(w->I_count, 3);
        EXPECT_TRUE(w->image_ready);
        EXPECT_EQ(w->view_sb_main->maximum(), 3);
        EXPECT_FALSE(captionwindow::instance().isVisible());
        const Seen after = seen(*w);
        EXPECT_EQ(after.caption, before.caption) << after.caption.captiontext.toStdString() << " / "
                                                 << before.caption.captiontext.toStdString();
        EXPECT_EQ(after.alignmentPictures, before.alignmentPictures);
        EXPECT_EQ(after.subControlsEnabled, before.subControlsEnabled);
        EXPECT_EQ(after.state, before.state);
        EXPECT_TRUE(after.sheet == before.sheet) << "the contact sheet is drawn otherwise";
        EXPECT_TRUE(after.layout == before.layout) << "the page layout is drawn otherwise";
    }
}

namespace {

// The settings records of a project file, by key, in the file's order.
QList<QPair<QString, QStringList>> settingsOf(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    int at = lines.indexOf("// Writing the Contact Panel State") + 1;
    QList<QPair<QString, QStringList>> records;
    while (at > 0 && at < lines.size() && lines[at] != "image_count") {
        const QString key = lines[at++];
        const QStringList values = lines.mid(at, settingsValueLines(key));
        at += values.size();
        records.append({key, values});
    }
    return records;
}

// A font the menus offer once, other than `besides`.
QString otherFont(const QString& besides, int skip) {
    const QStringList fonts = fontMenuRows();
    for (const QString& f : fonts)
        if (f != besides && fonts.count(f) == 1 && skip-- == 0) return f;
    return {};
}

} // namespace

// The main window binds every settings key once, with the key's value lines,
// and writes through exactly the keys the format writes; a key added to either
// table alone is named here.
TEST(ProjectWindowBindings, EverySettingsKeyHasOneBindingOfItsLines) {
    EXPECT_EQ(settingsBindingFaults(), QStringList());
}

// A project written with every setting changed from what a first run holds
// opens in a new run and is saved again line for line: no key is lost by the
// reader or the writer.
TEST_F(ProjectWindow, EverySettingComesBackFromTheFile) {
    loadImages(2);
    const QString defaults = saveProject("defaults.plx");
    const auto first = settingsOf(defaults);
    ASSERT_EQ(first.size(), settingsKeys().size());
    QHash<QString, QStringList> was;
    for (const auto& [key, values] : first)
        was.insert(key, values);

    // "!" gives the other Boolean value than the first run's.
    const QHash<QString, QStringList> changed = {
        {"cs_rows", {"4"}},
        {"cs_cols", {"3"}},
        {"cs_gap", {"6"}},
        {"cs_square_bounds", {"!"}},
        {"cs_punch_off", {"!"}},
        {"cs_punch_location", {"2"}},
        {"cs_image_name", {"!"}},
        {"cs_imagename_location", {"2"}},
        {"cs_imagename_size", {"5"}},
        {"cs_imagename_font", {otherFont(was["cs_imagename_font"].value(0), 0)}},
        {"cs_path_name", {"!"}},
        {"cs_pathname_size", {"5"}},
        {"cs_page_number", {"!"}},
        {"cs_page_caption", {"!"}},
        {"cs_drop_shadow", {"!"}},
        {"cs_shadow_bottom", {"!"}},
        {"cs_shadow_menu_bottom", {"3"}},
        {"cs_shadow_four", {"!"}},
        {"cs_shadow_menu_four", {"2"}},
        {"cs_shadow_custom", {"!"}},
        {"cs_shadow_border", {"!"}},
        {"cs_shadow_ls", {"-7"}},
        {"cs_shadow_ts", {"-6"}},
        {"cs_shadow_rs", {"9"}},
        {"cs_shadow_bs", {"11"}},
        {"cs_shadow_sr", {"13"}},
        {"cs_shadow_lsb", {"0.25"}},
        {"cs_keyline", {"!"}},
        {"cs_keyline_color", {"10", "20", "30"}},
        {"cs_border", {"!"}},
        {"cs_border_size_menu", {"2"}},
        {"cs_border_color", {"40", "50", "60"}},
        {"cs_page_color", {"!"}},
        {"cs_background_clr", {"70", "80", "90"}},
        {"cs_auto_level", {"!"}},
        {"cs_caption_clr", {"100", "110", "120"}},
        {"cs_caption_position", {"!"}},
        {"cs_caption_size", {"6"}},
        {"cs_caption_font", {otherFont(was["cs_caption_font"].value(0), 1)}},
        {"cs_rotation_default", {"0"}},
        {"cs_rotation_custom", {"0"}},
        {"cs_rotation_tall", {"0"}},
        {"cs_rotation_wide", {"1"}},
        {"cs_margin_top", {"11"}},
        {"cs_margin_bottom", {"12"}},
        {"cs_margin_left", {"13"}},
        {"cs_margin_right", {"14"}},
        {"captiontext", {"Round trip"}},
        {"leftbutton", {"1"}}, // several alignments read as they stand
        {"centerbutton", {"0"}},
        {"rightbutton", {"1"}},
        {"pg_caption_font", {otherFont(was["pg_caption_font"].value(0), 2)}},
        {"pg_sizemenu", {"3"}},
        {"pg_caption_clr", {"130", "140", "150"}},
        {"cap_main_bold", {"!"}},
        {"cap_main_italic", {"!"}},
        {"cap_main_underline", {"!"}},
        {"pg_sub_caption", {"!"}},
        {"sub_captiontext", {"Below it"}},
        {"sub_caption_font", {otherFont(was["sub_caption_font"].value(0), 3)}},
        {"sub_sizemenu", {"5"}},
        {"sub_caption_gap", {"4"}},
        {"cap_sub_bold", {"!"}},
        {"cap_sub_italic", {"!"}},
        {"cap_sub_underline", {"!"}},
        {"pl_scale_menu", {"!"}},
        {"pl_photo_size", {"0", "0", "0", "1", "0"}},
        {"pl_gap", {"6"}},
        {"pl_punch_off", {"!"}},
        {"pl_image_name", {"!"}},
        {"pl_imagename_size", {"4"}},
        {"pl_imagename_font", {otherFont(was["pl_imagename_font"].value(0), 4)}},
        {"pl_page_caption", {"!"}},
        {"pl_drop_shadow", {"!"}},
        {"pl_dropshadow_size", {"5"}},
        {"pl_dropshadow_clr", {"2"}},
        {"pl_keyline", {"!"}},
        {"pl_page_color", {"!"}},
        {"pl_background_clr", {"160", "170", "180"}},
        {"pl_center_layout", {"!"}},
        {"pl_auto_level", {"!"}},
        {"pl_manual", {"!"}},
        {"pl_caption_clr", {"190", "200", "210"}},
        {"pl_caption_position", {"!"}},
        {"pl_caption_size", {"5"}},
        {"pl_caption_font", {otherFont(was["pl_caption_font"].value(0), 5)}},
    };
    // Every key of the file is changed, and only the file's keys.
    EXPECT_EQ(QSet<QString>(changed.keyBegin(), changed.keyEnd()),
              QSet<QString>(settingsKeys().begin(), settingsKeys().end()));

    QFile in(defaults);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(in.readAll()).split('\n');
    in.close();
    const int from = lines.indexOf("// Writing the Contact Panel State") + 1;
    const int to = lines.indexOf("image_count");
    ASSERT_GT(from, 0);
    ASSERT_GT(to, from);
    QList<QPair<QString, QStringList>> written;
    for (const auto& [key, old] : first) {
        QStringList values = changed.value(key);
        if (values == QStringList{"!"}) values = {old.value(0) == "0" ? "1" : "0"};
        // One button of the rotation group is chosen; the others stay off.
        if (!key.startsWith("cs_rotation_") || values != QStringList{"0"}) {
            EXPECT_NE(values, old) << key.toStdString() << " keeps the first run's value";
        }
        written.append({key, values});
    }

    // Writes the records into the first run's file, opens it in a new run
    // (after `before`, done as the user would) and saves it under a new name.
    const auto roundTrip = [&](const QList<QPair<QString, QStringList>>& records,
                               const std::function<void()>& before) {
        QStringList section;
        for (const auto& [key, values] : records)
            section << key << values;
        const QString file = home->path() + "/changed.plx";
        testing_support::writeText(
            file, (lines.mid(0, from) + section + lines.mid(to)).join("\n").toUtf8());
        restart();
        if (before) before();
        dialogs->clear();
        openProject(file);
        EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join("|").toStdString();
        const QString again = home->path() + "/again.plx";
        dialogs->answerPath(again);
        menu("FileSaveAsLayout");
        const auto read = settingsOf(again);
        ASSERT_EQ(read.size(), records.size());
        for (int i = 0; i < records.size(); ++i) {
            EXPECT_EQ(read[i].first, records[i].first);
            EXPECT_EQ(read[i].second, records[i].second) << records[i].first.toStdString();
        }
    };
    roundTrip(written, {});

    // Each button of the rotation group comes back when another is chosen
    // before the opening.
    const char* const rotations[] = {"cs_rotation_default", "cs_rotation_custom",
                                     "cs_rotation_tall", "cs_rotation_wide"};
    for (int chosen = 0; chosen < 4; ++chosen) {
        SCOPED_TRACE(rotations[chosen]);
        QList<QPair<QString, QStringList>> records = written;
        for (auto& [key, values] : records)
            if (key.startsWith("cs_rotation_")) values = {key == rotations[chosen] ? "1" : "0"};
        roundTrip(records, [&] {
            auto* other = w->findChild<RadioButton*>(rotations[(chosen + 1) % 4]);
            ASSERT_TRUE(other);
            other->click();
            ASSERT_TRUE(other->Value());
        });
    }
}

namespace {

// One settings key of a file written by hand: the value lines the file gives
// it in each variant of the file, and what the program holds afterwards of
// what the key names, in the same text.
struct HandRow {
    const char* key;
    std::function<QStringList(int variant)> values;
    std::function<QStringList(Window1&)> held;
};

QStringList text(long long n) {
    return {QString::number(n)};
}

QStringList colourText(const QColor& c) {
    return {QString::number(c.red()), QString::number(c.green()), QString::number(c.blue())};
}

// The same lines in every variant.
std::function<QStringList(int)> fixed(QStringList lines) {
    return [lines](int) { return lines; };
}

// A Boolean whose value in variant v is bit v of pattern: any two rows of
// different patterns differ in some variant.
std::function<QStringList(int)> bits(int pattern) {
    return [pattern](int v) { return text((pattern >> v) & 1); };
}

// Of n buttons of one group, button k is on in the variants that choose it.
std::function<QStringList(int)> oneOf(int k, int n) {
    return [k, n](int v) { return text(v % n == k); };
}

} // namespace

// A project file written by hand from the format's rules opens into what each
// key names: the control of the key's name, the property or the caption
// window's control the format gives, and the value a menu row stands for.
// Two keys bound to each other's setting, or a row read as another row's
// value, show here, as no round trip through the program's own writer can.
TEST_F(ProjectWindow, AFileWrittenByHandSetsWhatEachKeyNames) {
    Window1& win = *w;
    captionwindow& cw = captionwindow::instance();
    const auto popup = [](QWidget* root, const char* name) {
        return [root, name](Window1&) {
            auto* m = findControlAs<PopupMenu>(root, name);
            return m ? text(m->ListIndex()) : QStringList{"missing"};
        };
    };
    const auto box = [](QWidget* root, const char* name) {
        return [root, name](Window1&) {
            auto* b = findControlAs<CheckBox>(root, name);
            return b ? text(b->Value()) : QStringList{"missing"};
        };
    };
    const auto radio = [&](const char* name, int index = -1) {
        return [&win, name, index](Window1&) {
            auto* b = findControlAs<RadioButton>(&win, name, index);
            return b ? text(b->Value()) : QStringList{"missing"};
        };
    };
    const auto menuRow = [&](const char* name) {
        return [&win, name](Window1&) {
            auto* b = findControlAs<BevelButton>(&win, name);
            return b ? text(b->MenuValue()) : QStringList{"missing"};
        };
    };
    const auto fontRow = [&](const char* name) {
        return [&win, name](Window1&) {
            auto* b = findControlAs<BevelButton>(&win, name);
            return b ? QStringList{b->List(b->MenuValue())} : QStringList{"missing"};
        };
    };
    const auto field = [&](const char* name) {
        return [&cw, name](Window1&) {
            auto* f = findControlAs<EditField>(&cw, name);
            return f ? QStringList{f->Text()} : QStringList{"missing"};
        };
    };
    const auto number = [](int Window1::*p) { return [p](Window1& w) { return text(w.*p); }; };
    const auto yes = [](bool Window1::*p) { return [p](Window1& w) { return text(w.*p); }; };
    const auto colour = [](QColor Window1::*p) {
        return [p](Window1& w) { return colourText(w.*p); };
    };
    const auto font = [](QString Window1::*p) {
        return [p](Window1& w) { return QStringList{w.*p}; };
    };
    const auto real = [](double Window1::*p) {
        return [p](Window1& w) { return QStringList{QString::number(w.*p)}; };
    };
    const auto aligned = [&](bool captionwindow::*p) {
        return [&cw, p](Window1&) { return text(cw.*p); };
    };
    // Six installed fonts, none of them one that a font setting holds now.
    const QStringList held = {win.cs_imagename_font->List(win.cs_imagename_font->MenuValue()),
                              win.cs_caption_font->List(win.cs_caption_font->MenuValue()),
                              win.pl_imagename_font->List(win.pl_imagename_font->MenuValue()),
                              win.pl_caption_font->List(win.pl_caption_font->MenuValue()),
                              win.pg_caption_font,
                              win.sub_caption_font};
    QStringList fonts;
    for (const QString& f : fontMenuRows())
        if (fonts.size() < 6 && !held.contains(f) && fontMenuRows().count(f) == 1) fonts << f;
    ASSERT_EQ(fonts.size(), 6) << "six installed fonts are needed";

    const std::vector<HandRow> rows = {
        {"cs_rows", fixed({"3"}), popup(&win, "cs_rows")},
        {"cs_cols", fixed({"5"}), popup(&win, "cs_cols")},
        {"cs_gap", fixed({"7"}), popup(&win, "cs_gap")},
        {"cs_square_bounds", bits(1), box(&win, "cs_square_bounds")},
        {"cs_punch_off", bits(2), box(&win, "cs_punch_off")},
        {"cs_punch_location", fixed({"2"}), menuRow("cs_punch_location")},
        {"cs_image_name", bits(3), box(&win, "cs_image_name")},
        {"cs_imagename_location", fixed({"1"}), menuRow("cs_imagename_location")},
        {"cs_imagename_size", fixed({"6"}), menuRow("cs_imagename_size")},
        {"cs_imagename_font", fixed({fonts[0]}), fontRow("cs_imagename_font")},
        {"cs_path_name", bits(4), box(&win, "cs_path_name")},
        {"cs_pathname_size", fixed({"3"}), menuRow("cs_pathname_size")},
        {"cs_page_number", bits(5), box(&win, "cs_page_number")},
        {"cs_page_caption", bits(6), box(&win, "cs_page_caption")},
        {"cs_drop_shadow", bits(7), box(&win, "cs_drop_shadow")},
        {"cs_shadow_bottom", bits(8), yes(&Window1::cs_shadow_bottom)},
        {"cs_shadow_menu_bottom", fixed({"4"}), number(&Window1::cs_shadow_menu_bottom)},
        {"cs_shadow_four", bits(9), yes(&Window1::cs_shadow_four)},
        {"cs_shadow_menu_four", fixed({"2"}), number(&Window1::cs_shadow_menu_four)},
        {"cs_shadow_custom", bits(10), yes(&Window1::cs_shadow_custom)},
        {"cs_shadow_border", bits(11), yes(&Window1::cs_shadow_border)},
        {"cs_shadow_ls", fixed({"-3"}), number(&Window1::cs_shadow_ls)},
        {"cs_shadow_ts", fixed({"-5"}), number(&Window1::cs_shadow_ts)},
        {"cs_shadow_rs", fixed({"7"}), number(&Window1::cs_shadow_rs)},
        {"cs_shadow_bs", fixed({"9"}), number(&Window1::cs_shadow_bs)},
        {"cs_shadow_sr", fixed({"11"}), number(&Window1::cs_shadow_sr)},
        {"cs_shadow_lsb", fixed({"0.125"}), real(&Window1::cs_shadow_lsb)},
        {"cs_keyline", bits(12), box(&win, "cs_keyline")},
        {"cs_keyline_color", fixed({"1", "2", "3"}), colour(&Window1::cs_keyline_color)},
        {"cs_border", bits(13), box(&win, "cs_border")},
        {"cs_border_size_menu", fixed({"2"}), menuRow("cs_border_size_menu")},
        {"cs_border_color", fixed({"4", "5", "6"}), colour(&Window1::cs_border_color)},
        {"cs_page_color", bits(14), box(&win, "cs_page_color")},
        {"cs_background_clr", fixed({"7", "8", "9"}), colour(&Window1::cs_background_clr)},
        {"cs_auto_level", bits(15), box(&win, "cs_auto_level")},
        {"cs_caption_clr", fixed({"10", "11", "12"}), colour(&Window1::cs_image_caption_clr)},
        {"cs_caption_position", bits(16), menuRow("cs_caption_position")},
        {"cs_caption_size", fixed({"5"}), menuRow("cs_caption_size")},
        {"cs_caption_font", fixed({fonts[1]}), fontRow("cs_caption_font")},
        {"cs_rotation_default", oneOf(0, 4), radio("cs_rotation_default")},
        {"cs_rotation_custom", oneOf(1, 4), radio("cs_rotation_custom")},
        {"cs_rotation_tall", oneOf(2, 4), radio("cs_rotation_tall")},
        {"cs_rotation_wide", oneOf(3, 4), radio("cs_rotation_wide")},
        {"cs_margin_top", fixed({"13"}), number(&Window1::margin_top)},
        {"cs_margin_bottom", fixed({"14"}), number(&Window1::margin_bottom)},
        {"cs_margin_left", fixed({"15"}), number(&Window1::margin_left)},
        {"cs_margin_right", fixed({"16"}), number(&Window1::margin_right)},
        {"captiontext", fixed({"Main by hand"}), field("captiontext")},
        {"leftbutton", bits(17), aligned(&captionwindow::left_alignment)},
        {"centerbutton", bits(18), aligned(&captionwindow::center_alignment)},
        {"rightbutton", bits(19), aligned(&captionwindow::right_alignment)},
        {"pg_caption_font", fixed({fonts[2]}), font(&Window1::pg_caption_font)},
        {"pg_sizemenu", fixed({"4"}), popup(&cw, "pg_sizemenu")},
        {"pg_caption_clr", fixed({"13", "14", "15"}), colour(&Window1::pg_caption_clr)},
        {"cap_main_bold", bits(20), box(&cw, "cap_main_bold")},
        {"cap_main_italic", bits(21), box(&cw, "cap_main_italic")},
        {"cap_main_underline", bits(22), box(&cw, "cap_main_underline")},
        {"pg_sub_caption", bits(23), box(&cw, "pg_sub_caption")},
        {"sub_captiontext", fixed({"Sub by hand"}), field("sub_captiontext")},
        {"sub_caption_font", fixed({fonts[3]}), font(&Window1::sub_caption_font)},
        {"sub_sizemenu", fixed({"6"}), popup(&cw, "sub_sizemenu")},
        {"sub_caption_gap", fixed({"8"}), popup(&cw, "sub_gap")},
        {"cap_sub_bold", bits(24), box(&cw, "cap_sub_bold")},
        {"cap_sub_italic", bits(25), box(&cw, "cap_sub_italic")},
        {"cap_sub_underline", bits(26), box(&cw, "cap_sub_underline")},
        {"pl_scale_menu", bits(27), popup(&win, "pl_scale_menu")},
        {"pl_photo_size",
         [](int v) {
             QStringList lines;
             for (int k = 0; k < 5; ++k)
                 lines << text(v % 5 == k);
             return lines;
         },
         [&](Window1& w) {
             QStringList lines;
             for (int k = 0; k < 5; ++k)
                 lines << radio("pl_photo_size", k)(w);
             return lines;
         }},
        {"pl_gap", fixed({"5"}), popup(&win, "pl_gap")},
        {"pl_punch_off", bits(28), box(&win, "pl_punch_off")},
        {"pl_image_name", bits(29), box(&win, "pl_image_name")},
        {"pl_imagename_size", fixed({"4"}), menuRow("pl_imagename_size")},
        {"pl_imagename_font", fixed({fonts[4]}), fontRow("pl_imagename_font")},
        {"pl_page_caption", bits(30), box(&win, "pl_page_caption")},
        {"pl_drop_shadow", bits(31), box(&win, "pl_drop_shadow")},
        {"pl_dropshadow_size", fixed({"3"}), menuRow("pl_dropshadow_size")},
        {"pl_dropshadow_clr", [](int v) { return text(v % 3); }, menuRow("pl_dropshadow_clr")},
        {"pl_keyline", bits(32), box(&win, "pl_keyline")},
        {"pl_page_color", bits(33), box(&win, "pl_page_color")},
        {"pl_background_clr", fixed({"16", "17", "18"}), colour(&Window1::pl_background_clr)},
        {"pl_center_layout", bits(34), box(&win, "pl_center_layout")},
        {"pl_auto_level", bits(35), box(&win, "pl_auto_level")},
        {"pl_manual", bits(36), box(&win, "pl_manual")},
        {"pl_caption_clr", fixed({"19", "20", "21"}), colour(&Window1::pl_image_caption_clr)},
        {"pl_caption_position", bits(37), menuRow("pl_caption_position")},
        {"pl_caption_size", fixed({"2"}), menuRow("pl_caption_size")},
        {"pl_caption_font", fixed({fonts[5]}), fontRow("pl_caption_font")},
    };
    // Every key the program writes is pinned here.
    QStringList keys;
    for (const HandRow& r : rows)
        keys << r.key;
    EXPECT_EQ(keys, settingsKeys());

    // What the menus' rows stand for, as the format's owners give it: the
    // shadow's shade by "Light", "Medium", "Dark", and the sizes in points.
    const double shades[] = {0.5, 0.25, 0.0};
    // Six variants: each pattern bit of the Booleans takes both values.
    for (int variant = 0; variant < 6; ++variant) {
        SCOPED_TRACE(variant);
        QStringList lines{"// Veluma State File", "// Writing The Version Number", "version",
                          "v 0.0.0", "// Writing the Contact Panel State"};
        for (const HandRow& r : rows)
            lines << r.key << r.values(variant);
        lines << "end";
        const QString file = home->path() + QStringLiteral("/by hand %1.plx").arg(variant);
        ASSERT_TRUE(testing_support::writeText(file, lines.join("\r\n").toUtf8() + "\r\n"));
        std::vector<QStringList> before;
        for (const HandRow& r : rows)
            before.push_back(r.held(win));
        openProject(file);
        EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join("|").toStdString();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const HandRow& r = rows[i];
            const std::string want = r.values(variant).join('|').toStdString();
            EXPECT_EQ(r.held(win).join('|').toStdString(), want) << r.key;
            // A value the program held already proves nothing of its key.
            bool same = true;
            for (int v = 1; v < 6; ++v)
                same = same && r.values(v) == r.values(0);
            if (variant == 0 && same) {
                EXPECT_NE(before[i].join('|').toStdString(), want)
                    << r.key << " held that value before";
            }
        }
        EXPECT_EQ(win.layout_shadow_brightness, shades[variant % 3]);
        EXPECT_EQ(win.layout_shadow_size, 5);     // "5 pt", the fourth row
        EXPECT_EQ(win.cs_border_size, 12);        // "12 pt"
        EXPECT_EQ(win.pl_image_caption_size, 11); // "11 pt", the third row
    }
}

// A file of an older version gives the contact sheet's shadow as one size and
// one density: the size sets the extents and the softness with the bottom
// style on, the density the brightness (0 light, 1 medium, 2 dark), and a
// density of no such row leaves the brightness as it was.
TEST_F(ProjectWindow, AnOlderFilesShadowSizeAndDensitySetTheContactSheetsShadow) {
    const struct {
        const char* size;
        const char* density;
        int back;  // the left and top extents
        int ahead; // the right and bottom extents and the softness
        double brightness;
    } rows[] = {
        {"6", "0", -4, 8, 0.5},
        {"5", "2", -3, 7, 0.0},
        {"4.4", "1", -3, 6, 0.25},
        {"5", "3", -3, 7, 0.25},
    };
    int n = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.size) + " " + r.density);
        w->cs_shadow_bottom = false;
        const QStringList lines{"// Veluma State File",
                                "cs_dropshadow_size",
                                r.size,
                                "cs_dropshadow_clr",
                                r.density,
                                "end"};
        const QString file = home->path() + QStringLiteral("/older %1.plx").arg(++n);
        ASSERT_TRUE(testing_support::writeText(file, lines.join("\r\n").toUtf8() + "\r\n"));
        openProject(file);
        EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join("|").toStdString();
        EXPECT_EQ(w->cs_shadow_ls, r.back);
        EXPECT_EQ(w->cs_shadow_ts, r.back);
        EXPECT_EQ(w->cs_shadow_rs, r.ahead);
        EXPECT_EQ(w->cs_shadow_bs, r.ahead);
        EXPECT_EQ(w->cs_shadow_sr, r.ahead);
        EXPECT_TRUE(w->cs_shadow_bottom);
        EXPECT_EQ(w->cs_shadow_lsb, r.brightness);
    }
}

// "page_setup" sets the paper and clears the margins, which the margin keys
// after it set again: a file written by hand with a page setup and no margin
// keys, opened over margins of 11 to 14 points, opens with no margins.
TEST_F(ProjectWindow, APageSetupWithoutMarginKeysOpensWithNoMargins) {
    const QString margins = home->path() + "/margins.plx";
    ASSERT_TRUE(testing_support::writeText(
        margins, "// Veluma State File\ncs_margin_top\n11\ncs_margin_bottom\n12\n"
                 "cs_margin_left\n13\ncs_margin_right\n14\nend\n"));
    openProject(margins);
    ASSERT_EQ(QList<int>({w->margin_top, w->margin_bottom, w->margin_left, w->margin_right}),
              QList<int>({11, 12, 13, 14}));

    PrinterSetup a5;
    a5.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                                 QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    const QString paper = home->path() + "/paper.plx";
    ASSERT_TRUE(testing_support::writeText(paper, ("// Veluma State File\npage_setup\n" +
                                                   encodeSetupCodes(a5.SetupString()) + "\nend\n")
                                                      .toUtf8()));
    openProject(paper);
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join("|").toStdString();
    EXPECT_EQ(w->page_width, 595);
    EXPECT_EQ(w->page_height, 420);
    EXPECT_EQ(QList<int>({w->margin_top, w->margin_bottom, w->margin_left, w->margin_right}),
              QList<int>({0, 0, 0, 0}));
}

// Once a project is open every readout of the page shows the page it brought:
// the Contact Sheet's printable area less the project's margins, as the
// margins window shows it, and the Page Layout's and the print-to-file
// window's page, even while that window stood open over the window.
TEST_F(ProjectWindow, EveryReadoutOfThePageShowsTheOpenedProjectsPage) {
    loadImages(1);
    w->TabPanel1->setValue(Window1::ContactSheetPage);
    menu("FilePrintToFile");
    ASSERT_TRUE(file_output::exists());

    PrinterSetup letter;
    letter.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                     QMarginsF(18, 18, 18, 18), QPageLayout::Point));
    const QString file = home->path() + "/margins.plx";
    ASSERT_TRUE(testing_support::writeText(
        file, ("// Veluma State File\npage_setup\n" + encodeSetupCodes(letter.SetupString()) +
               "\ncs_margin_top\n31\ncs_margin_bottom\n32\ncs_margin_left\n33\n"
               "cs_margin_right\n34\nend\n")
                  .toUtf8()));
    // Continue: the project's images take the place of the set shown.
    dialogs->answerModal([](QDialog& d) { return clickIn(d, "PushButton1"); });
    openProject(file);
    ASSERT_EQ(w->pagesetup->Width(), 756);
    ASSERT_EQ(w->pagesetup->Height(), 576);
    ASSERT_EQ(QList<int>({w->margin_top, w->margin_bottom, w->margin_left, w->margin_right}),
              QList<int>({31, 32, 33, 34}));

    loadImages(1);
    menu("FileMargins");
    ASSERT_TRUE(margins::exists());
    const QString printable = margins::instance().print_size->text();
    EXPECT_EQ(printable.toStdString(), "24.30 x 18.09 cm");
    EXPECT_EQ(w->print_text_size1->text().toStdString(),
              "Printable Area: " + printable.toStdString());
    EXPECT_EQ(w->print_text_size2->text().toStdString(), "Printable Area: 26.67 x 20.32 cm");
    EXPECT_EQ(w->paper_text_size1->text().toStdString(), "Paper: 27.94 x 21.59 cm");
    ASSERT_TRUE(file_output::exists());
    EXPECT_EQ(file_output::instance().print_size->text().toStdString(), "27.9 x 21.59 cm");
    margins::destroyInstance();
}

// A print-to-file window left open while a project opens offers the sheets
// of the project, not those of the work it replaced, and prints them all.
TEST_F(ProjectWindow, AnOpenPrintToFileWindowOffersTheOpenedProjectsPages) {
    struct Row {
        int projectImages, workImages; // on sheets of one row and one column
    };
    for (const Row r : {Row{5, 2}, Row{1, 3}}) {
        SCOPED_TRACE(testing::Message()
                     << r.projectImages << " sheets opened over " << r.workImages);
        loadImages(r.projectImages);
        pick(w->cs_rows, 0);
        pick(w->cs_cols, 0);
        const QString project = home->path() + QString("/sheets%1.plx").arg(r.projectImages);
        dialogs->answerPath(project);
        menu("FileSaveAsLayout");

        // The work it replaces, its print-to-file window offering its sheets.
        loadImages(r.workImages);
        w->show();
        // Turned to the sheets from another page, so they are drawn for this set.
        w->TabPanel1->setValue(Window1::ViewPage);
        w->TabPanel1->setValue(Window1::ContactSheetPage);
        // The sheet drawn to its end and the window's first sizing over: a
        // press during the drawing is dropped, and so is a run while sizing.
        const auto shows = [this](int sheets) {
            return QTest::qWaitFor([this, sheets] {
                return w->c_page_status->text() == QString("Page 1 of %1").arg(sheets) &&
                       !veluma::BusyGuard::busy() && !w->contact_mouse_down;
            });
        };
        ASSERT_TRUE(shows(r.workImages));
        menu("FilePrintToFile");
        ASSERT_TRUE(file_output::exists());
        file_output& f = file_output::instance();
        // A radio button takes a click on its mark, not on the blank beside its caption.
        const auto choose = [](QWidget* radio) {
            QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier,
                              QPoint(radio->height() / 2, radio->height() / 2));
        };
        choose(f.RadioButton2);
        ASSERT_TRUE(f.RadioButton2->Value());
        ASSERT_EQ(f.first_menu->ListCount(), r.workImages);

        // Continue: the project's images take the place of the set shown,
        // and the View page shows them; the user turns to the sheets again.
        dialogs->answerModal([](QDialog& d) { return clickIn(d, "PushButton1"); });
        openProject(project);
        QTabBar* tabs = w->TabPanel1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier,
                          tabs->tabRect(Window1::ContactSheetPage).center());
        ASSERT_EQ(w->TabPanel1->Value(), Window1::ContactSheetPage);
        ASSERT_TRUE(shows(r.projectImages));
        ASSERT_TRUE(file_output::exists());
        EXPECT_EQ(f.first_menu->ListCount(), r.projectImages) << "first pages offered";
        EXPECT_EQ(f.last_menu->ListCount(), r.projectImages) << "last pages offered";

        // All of them are printed, and no more.
        choose(f.all_button);
        ASSERT_TRUE(f.all_button->Value());
        const QString base = home->path() + QString("/Sheets%1").arg(r.projectImages);
        dialogs->answerPath(base);
        QTest::mouseClick(f.PushButton1, Qt::LeftButton);
        for (int page = 1; page <= 6; ++page)
            EXPECT_EQ(QFileInfo::exists(base + QString("_%1.jpg").arg(page, 2, 10, QChar('0'))),
                      page <= r.projectImages)
                << "sheet " << page;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A page text takes the line count in force when its record has none, as the
// format's reading rules say; saved again, its "lines" is the number of lines
// its words hold, so the next opening reads each text whole.
TEST_F(ProjectWindow, APageTextsLineCountIsWrittenAsItsWordsHold) {
    const auto record = [](bool withLines, const QStringList& words) {
        QStringList r{"font", "DejaVu Sans", "font_size", "24",    "justification",
                      "1",    "loc_x",       "100",       "loc_y", "200",
                      "page", "1",           "x_size",    "90",    "y_size",
                      "80",   "t_color",     "0",         "0",     "0"};
        if (withLines) r << "lines" << QString::number(words.size());
        r << "words" << words << "rotation"
          << "0"
          << "text_end";
        return r;
    };
    // One image, since a project is saved while images are loaded.
    const QString picture = pics + "/a.png";
    ASSERT_TRUE(testing_support::writeImage(picture, 40, 30));
    const QStringList lines =
        QStringList{"// Veluma State File", "image_count", "1",        "data_set", picture, "0",
                    "text_pointer",         "2",           "text_data"} +
        record(true, {"One", "Two", "Three"}) + record(false, {"Four", "Five", "Six"}) +
        QStringList{"end"};
    const QString byHand = home->path() + "/texts.plx";
    ASSERT_TRUE(testing_support::writeText(byHand, lines.join("\n").toUtf8() + "\n"));
    openProject(byHand);
    ASSERT_EQ(w->text_pointer, 2);
    const QString second = QStringList{"Four", "Five", "Six"}.join(QChar(13));
    ASSERT_EQ(w->text_box[2]->words(), second);

    const QString saved = home->path() + "/texts saved.plx";
    dialogs->answerPath(saved);
    menu("FileSaveAsLayout");
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList file = QString::fromUtf8(f.readAll()).split(QRegularExpression("\r\n|\r|\n"));
    // Each "lines" is followed by "words" and as many lines, then "rotation".
    int records = 0;
    for (int at = file.indexOf("lines"); at >= 0; at = file.indexOf("lines", at + 1)) {
        ++records;
        const int n = file.value(at + 1).toInt();
        EXPECT_EQ(n, 3);
        EXPECT_EQ(file.value(at + 2), "words");
        EXPECT_EQ(file.value(at + 3 + n).toStdString(), "rotation");
    }
    EXPECT_EQ(records, 2);

    restart();
    openProject(saved);
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join("|").toStdString();
    ASSERT_EQ(w->text_pointer, 2);
    EXPECT_EQ(w->text_box[1]->words(), QStringList({"One", "Two", "Three"}).join(QChar(13)));
    EXPECT_EQ(w->text_box[2]->words(), second);
}

// A project that cannot be written is told with the file and the reason.
TEST_F(ProjectWindow, AProjectThatCannotBeWrittenIsToldWithItsReason) {
    loadImages(1);
    const QString file = home->path() + "/missing folder/saved.plx";
    dialogs->answerPath(file);
    w->load_save("Save");
    EXPECT_FALSE(QFileInfo::exists(file));
    ASSERT_EQ(dialogs->messages().size(), 1);
    const QString head = "The File Could Not Be Written:\n" + file + "\n";
    EXPECT_TRUE(dialogs->messages()[0].startsWith(head)) << dialogs->messages()[0].toStdString();
    EXPECT_GT(dialogs->messages()[0].size(), head.size());
}

// After a project save that failed, "Save" does not point at the file it
// could not write: the first save of a run asks again, and after a good save
// "Save" writes that file again without asking.
TEST_F(ProjectWindow, AFailedSaveLeavesSaveWhereItWas) {
    loadImages(1);
    const QString missing = home->path() + "/missing folder/saved.plx";
    const auto saveDialogs = [this] {
        int n = 0;
        for (const auto& a : dialogs->asked())
            n += a.kind == "save";
        return n;
    };
    dialogs->answerPath(missing);
    menu("FileSaveLayout");
    ASSERT_EQ(dialogs->messages().size(), 1);
    dialogs->clear();
    menu("FileSaveLayout"); // the dialog again, cancelled
    EXPECT_EQ(saveDialogs(), 1);
    EXPECT_TRUE(dialogs->messages().isEmpty());

    const QString good = saveProject("good.plx");
    ASSERT_TRUE(QFileInfo::exists(good));
    dialogs->clear();
    dialogs->answerPath(missing);
    menu("FileSaveAsLayout");
    ASSERT_EQ(dialogs->messages().size(), 1);
    QFile::remove(good);
    dialogs->clear();
    menu("FileSaveLayout");
    EXPECT_EQ(saveDialogs(), 0);
    EXPECT_TRUE(dialogs->messages().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(good));
}

TEST_F(ProjectWindow, AFileThatIsNoProjectChangesNothing) {
    const QString file = home->path() + "/notes.txt";
    testing_support::writeText(file, "hello\nend\n");
    w->margin_top = 7;
    dialogs->answerPath(file);
    w->load_save("OpenMenu");
    EXPECT_EQ(dialogs->messages(), QStringList{"Sorry You Did Not Select An Veluma State File"});
    EXPECT_EQ(w->margin_top, 7);
    EXPECT_FALSE(w->loading);
    // A cancelled open dialog reads nothing and says nothing.
    dialogs->clear();
    w->load_save("OpenMenu");
    EXPECT_TRUE(dialogs->messages().isEmpty());
    EXPECT_FALSE(w->loading);
}

TEST_F(ProjectWindow, MovedImagesAreLookedForInTheChosenFolder) {
    loadImages(3);
    const QString file = saveProject();
    w->clear_state();
    const QString moved = home->path() + "/moved";
    QDir().rename(pics, moved);

    // "Find File" with the box ticked: one question and one folder for all three.
    dialogs->clear();
    dialogs->answerModal([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Missing File Link");
        EXPECT_TRUE(d.findChild<StaticText*>("StaticText4")->Text().endsWith("/pics/a.png"));
        return clickIn(d, "PushButton1", true);
    });
    dialogs->answerPath(file);  // the open dialog asks first,
    dialogs->answerPath(moved); // then the folder chooser
    w->load_save("OpenMenu");
    int modals = 0, folders = 0;
    for (const auto& a : dialogs->asked()) {
        modals += a.kind == "modal";
        folders += a.kind == "folder";
    }
    EXPECT_EQ(modals, 1);
    EXPECT_EQ(folders, 1);
    ASSERT_EQ(w->I_count, 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(w->g_file[i], moved + "/" + QChar('a' + i - 1) + ".png");
    EXPECT_EQ(w->g_file2[2], w->g_file[2]);
    ASSERT_TRUE(w->Thumb_buff[2]);

    // "Skip File" without the box: each missing image asks again and keeps its number.
    w->clear_state();
    QDir(moved).removeRecursively();
    dialogs->clear();
    for (int i = 0; i < 3; ++i)
        dialogs->answerModal([](QDialog& d) { return clickIn(d, "PushButton2"); });
    dialogs->answerPath(file);
    w->load_save("OpenMenu");
    int asked = 0;
    for (const auto& a : dialogs->asked())
        asked += a.kind == "modal";
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(w->dialog_cancel);
    ASSERT_EQ(w->I_count, 3);
    EXPECT_EQ(w->g_file[3], pics + "/c.png"); // the path the project holds
}

// A skipped image, or one not in the folder the user chose, keeps the path
// the project gave it, so the next "Save", bound to the opened file, keeps
// the user's links.
TEST_F(ProjectWindow, MissingImagesKeepTheirPathsThroughTheNextSave) {
    loadImages(2);
    const QString file = saveProject();
    const QStringList paths = {w->g_file[1], w->g_file[2]};
    w->clear_state();
    const QString elsewhere = home->path() + "/elsewhere";
    QDir().rename(pics, elsewhere);
    QDir().mkpath(pics + "/empty");

    dialogs->clear();
    dialogs->answerModal([](QDialog& d) { return clickIn(d, "PushButton1"); }); // Find File,
    dialogs->answerModal([](QDialog& d) { return clickIn(d, "PushButton2"); }); // Skip File
    dialogs->answerPath(file);
    dialogs->answerPath(pics +
                        "/empty"); // the folder chosen for the first image, which is not there
    menu("FileOpenLayout");
    EXPECT_EQ(asked("modal"), 2);
    ASSERT_EQ(w->I_count, 2);
    EXPECT_EQ(w->g_file[1], paths[0]);
    EXPECT_EQ(w->g_file[2], paths[1]);

    dialogs->clear();
    menu("FileSaveLayout");
    EXPECT_EQ(asked("save"), 0);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(
        text.contains("\ndata_set\n" + paths[0].toUtf8() + "\n0\n" + paths[1].toUtf8() + "\n0\n"));
}

// "Missing File Link" has no cancel key: Escape leaves it open and gives no answer.
TEST_F(ProjectWindow, EscapeDoesNotAnswerTheMissingFileWindow) {
    loadImages(1);
    const QString file = saveProject();
    w->clear_state();
    QFile::remove(pics + "/a.png");
    w->dialog_cancel = true; // an earlier "Skip File"
    dialogs->clear();
    bool stayed = false;
    dialogs->answerModal([&stayed](QDialog& d) {
        d.show();
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && focus->window() == &d);
        QTest::keyClick(focus ? focus : &d, Qt::Key_Escape);
        stayed = d.isVisible();
        return clickIn(d, "PushButton1");
    });
    dialogs->answerPath(file);
    dialogs->answerPath(QString()); // the folder chooser, cancelled
    menu("FileOpenLayout");
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(w->dialog_cancel);
    EXPECT_EQ(asked("folder"), 1);
    for (const auto& a : dialogs->asked())
        if (a.kind == "folder") {
            EXPECT_EQ(a.text, "Choose A Folder");
            EXPECT_EQ(a.prompt, "Choose A Folder That Contains The Missing Image.");
        }
}

// A file name that holds a line end is stored with a blank in its place; the
// reader finds the file again. Where another file answers to that name too,
// the save says which image the project cannot keep.
TEST_F(ProjectWindow, FileNamesWithLineEndsAreFoundAgain) {
    const QString odd = pics + "/two\nlines.png";
    ASSERT_TRUE(testing_support::writeImage(odd, 20, 20));
    storeImageFile(*w, 1, odd);
    w->Load_thumb_buff(odd, w->thumb_res, 1, QString());
    w->I_count = 1;
    w->image_ready = true;
    const QString file = saveProject();
    EXPECT_TRUE(dialogs->messages().isEmpty());
    w->clear_state();
    dialogs->clear();
    openProject(file);
    EXPECT_EQ(asked("modal"), 0);
    ASSERT_EQ(w->I_count, 1);
    EXPECT_EQ(w->g_file[1], odd);

    ASSERT_TRUE(testing_support::writeImage(pics + "/two lines.png", 20, 20));
    dialogs->clear();
    menu("FileSaveLayout");
    EXPECT_EQ(dialogs->messages(),
              QStringList{
                  "The Project Was Saved, But It Cannot Keep The Link To These Images, Whose Names "
                  "Hold Line Ends:\ntwo\nlines.png"});
}

// A name typed without an extension is saved as a ".plx" file, and "Save"
// goes on writing that file.
TEST_F(ProjectWindow, AProjectNameWithoutExtensionGetsPlx) {
    loadImages(1);
    dialogs->answerPath(home->path() + "/Trip");
    menu("FileSaveLayout");
    EXPECT_TRUE(QFile::exists(home->path() + "/Trip.plx"));
    EXPECT_FALSE(QFile::exists(home->path() + "/Trip"));
    EXPECT_EQ(w->file_saved_folderitem, home->path() + "/Trip.plx");
    dialogs->answerPath(home->path() + "/Trip.v2.txt");
    menu("FileSaveAsLayout");
    EXPECT_TRUE(QFile::exists(home->path() + "/Trip.v2.txt"));
}

// Qt's own save dialog, not the scripted one: "Wedding" typed as the name in
// an empty folder is saved there as "Wedding.plx".
TEST_F(ProjectWindow, TheSaveDialogGivesANameTypedWithoutExtensionPlx) {
    loadImages(1);
    const QString folder = home->path() + "/empty";
    QDir().mkpath(folder);
    dialogs.reset(); // Qt's real dialogs
    bool typed = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr) << "no save dialog came up";
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        d->setDirectory(folder); // where the user went
        QWidget* name = QApplication::focusWidget();
        ASSERT_EQ(name, d->findChild<QLineEdit*>("fileNameEdit")) << "the name field has no keys";
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, "Wedding");
        typed = true;
        QTest::keyClick(name, Qt::Key_Return);
        // A dialog left open after its keys is closed, so the test ends.
        if (QApplication::activeModalWidget() == d) d->reject();
    });
    menu("FileSaveLayout");
    EXPECT_TRUE(typed);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).join('|').toStdString(), "Wedding.plx");
    EXPECT_EQ(w->file_saved_folderitem.toStdString(), (folder + "/Wedding.plx").toStdString());
}

// A project whose name has no extension, beside a project of the same name
// with ".plx": after it is opened, from the File menu or handed over by the
// desktop, Ctrl+S writes that very file without asking, and every other file
// of the folder keeps its bytes.
TEST_F(ProjectWindow, SaveWritesTheProjectThatWasOpenedAndNoOther) {
    const QString folder = home->path() + "/projects";
    QDir().mkpath(folder);
    const QString wedding = folder + "/Wedding", other = folder + "/Wedding.plx";
    loadImages(2);
    w->thumb_grade[1] = GradeA;
    ASSERT_TRUE(QFile::copy(saveProject(), wedding));
    w->thumb_grade[1] = GradeC;
    dialogs->answerPath(other);
    menu("FileSaveAsLayout");
    ASSERT_TRUE(QFile::exists(other));

    struct Row {
        const char* name;
        std::function<void()> open;
        Grade change;
    };
    const Row rows[] = {
        {"File > Open Project", [&] { openProject(wedding); }, GradeB},
        {"handed over by the desktop", [&] { app->Event_OpenDocument(wedding); }, GradeC},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        restart();
        const auto before = testing_support::filesUnder(folder);
        r.open();
        ASSERT_EQ(w->thumb_grade[1], GradeA) << "the extensionless project was read";
        w->thumb_grade[2] = r.change;
        dialogs->clear();
        pressSave();
        EXPECT_EQ(asked("save"), 0);
        auto after = testing_support::filesUnder(folder);
        ASSERT_EQ(after.size(), before.size());
        EXPECT_NE(after["Wedding"], before.at("Wedding"));
        after["Wedding"] = before.at("Wedding");
        EXPECT_TRUE(after == before) << "a file other than the one opened was written";
        restart();
        openProject(wedding);
        EXPECT_EQ(w->thumb_grade[2], r.change) << "the save went into the project opened";
    }
}

// Save Project As over the suggested "My Info" in a folder that holds an
// event file "My Info" and a project "My Info.plx": the dialog asks about the
// file it will replace, and that file alone changes. A typed name without an
// extension gets ".plx" before the question.
TEST_F(ProjectWindow, SaveAsReplacesOnlyTheFileTheDialogAskedAbout) {
    const QString folder = home->path() + "/layouts";
    QDir().mkpath(folder);
    testing_support::writeText(folder + "/My Info", "COMMENT Two frames\nPAGE_COUNT 1\nEND\n");
    loadImages(1);
    dialogs->answerPath(folder + "/My Info.plx");
    menu("FileSaveAsLayout");
    testing_support::writeText(folder + "/Trip.plx", "an older trip\n");
    w->thumb_grade[1] = GradeB;

    struct Row {
        const char* answer; // the name left in the dialog
        const char* written;
        const char* question;
    };
    const Row rows[] = {
        {"My Info", "My Info", "My Info already exists.\nDo you want to replace it?"},
        {"Trip", "Trip.plx", "Trip.plx already exists.\nDo you want to replace it?"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.answer);
        const auto before = testing_support::filesUnder(folder);
        dialogs->clear();
        dialogs->answerPath(folder + "/" + r.answer);
        menu("FileSaveAsLayout");
        ASSERT_EQ(asked("save"), 1);
        EXPECT_EQ(dialogs->asked().back().prompt, r.question);
        auto after = testing_support::filesUnder(folder);
        ASSERT_EQ(after.size(), before.size());
        EXPECT_TRUE(after[r.written].startsWith("// Veluma State File\n"));
        EXPECT_NE(after[r.written], before.at(r.written));
        after[r.written] = before.at(r.written);
        EXPECT_TRUE(after == before) << "a file other than the one asked about was written";
        EXPECT_EQ(w->file_saved_folderitem.toStdString(), (folder + "/" + r.written).toStdString());
    }
}

// Damaged files, opened through File > Open Project or handed over as a
// document: what the file holds whole is loaded, no image is left without a
// file, and one message says the file is damaged and where.
TEST_F(ProjectWindow, DamagedFilesLoadWhatFitsAndSaySo) {
    loadImages(3);
    w->layout_page_count = 1;
    w->box[takeFrameSlot(*w)]->loader(1, 5, 6, 0, 100, 80, 2, 0, 0, 0, 0, 1, 1, 0, 0, "frame");
    w->text_box[takePageTextSlot(*w)]->loader("DejaVu Sans", 12, 1, 30, 40, 1, 50, 20, Qt::black,
                                              "note", 1, 0);
    QFile f(saveProject());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray sound = f.readAll();
    // The sound file up to and including the line that holds marker, and
    // lines more lines after it.
    auto cutAfter = [&](const QByteArray& marker, int lines) {
        qsizetype at = sound.indexOf("\n" + marker + "\n");
        EXPECT_GE(at, 0) << marker.constData();
        at += marker.size() + 2;
        for (int i = 0; i < lines; ++i)
            at = sound.indexOf('\n', at) + 1;
        return sound.left(at);
    };
    auto replaced = [&](const QByteArray& from, const QByteArray& to) {
        QByteArray b = sound;
        return b.replace("\n" + from + "\n", "\n" + to + "\n");
    };
    const QByteArray header = "// Veluma State File\n";
    const QString wrongFirstLine = "Sorry You Did Not Select An Veluma State File";
    auto cutIn = [](const char* record) { return QString("In The Record \"%1\"").arg(record); };
    auto count = [](const char* record) {
        return QString("The Record \"%1\" At Line").arg(record);
    };

    struct Row {
        const char* name;
        QByteArray body;
        bool asDocument;
        QString message; // a part of the one message
        int images, frames, texts;
    };
    const Row rows[] = {
        {"an image count and no image list", header + "image_count\n3\nend\n", false,
         count("image_count"), 0, 0, 0},
        {"cut in the image list", cutAfter("data_set", 2 * 2 + 1), false, cutIn("data_set"), 2, 0,
         0},
        {"cut in a per-image array", cutAfter("suppress_thumb", 100), false,
         cutIn("suppress_thumb"), 3, 0, 0},
        {"cut in a settings colour", cutAfter("cs_keyline_color", 1), false,
         cutIn("cs_keyline_color"), 0, 0, 0},
        {"cut in a frame record", cutAfter("layout_data", 6), false, cutIn("layout_data"), 3, 0, 0},
        {"cut in a page-text record", cutAfter("text_data", 4), true, cutIn("text_data"), 3, 1, 0},
        {"cut before the last line", sound.left(sound.size() - 4), false,
         "After The Record \"text_data\"", 3, 1, 1},
        {"an image count of 1e30", replaced("image_count\n3", "image_count\n1e30"), false,
         count("image_count"), 3, 1, 1},
        {"an image count beyond the records", replaced("image_count\n3", "image_count\n5"), true,
         count("image_count"), 3, 1, 1},
        {"a frame count beyond the records", replaced("layout_pointer\n1", "layout_pointer\n1e30"),
         false, count("layout_pointer"), 3, 1, 1},
        {"a page-text count beyond the records", replaced("text_pointer\n1", "text_pointer\n4"),
         false, count("text_pointer"), 3, 1, 1},
        {"a wrong first line, from the menu", "// Veluma State\n" + sound.mid(header.size()), false,
         wrongFirstLine, 0, 0, 0},
        {"a wrong first line, handed over", "// Veluma State\n" + sound.mid(header.size()), true,
         wrongFirstLine, 0, 0, 0},
    };
    const QString damaged = home->path() + "/damaged.plx";
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        restart();
        ASSERT_TRUE(testing_support::writeText(damaged, r.body));
        dialogs->clear();
        if (r.asDocument)
            app->Event_OpenDocument(damaged);
        else
            openProject(damaged);
        ASSERT_EQ(dialogs->messages().size(), 1) << dialogs->messages().join("|").toStdString();
        const QString message = dialogs->messages().first();
        EXPECT_TRUE(message.contains(r.message)) << message.toStdString();
        if (r.message != wrongFirstLine) {
            EXPECT_TRUE(message.startsWith("This Project File Is Damaged."))
                << message.toStdString();
        }
        EXPECT_EQ(w->I_count, r.images);
        EXPECT_EQ(w->image_ready, r.images > 0);
        for (int i = 1; i <= w->I_count; ++i)
            EXPECT_EQ(w->g_file[i], pics + "/" + QChar('a' + i - 1) + ".png");
        EXPECT_EQ(w->layout_pointer, r.frames);
        EXPECT_EQ(w->text_pointer, r.texts);
        EXPECT_FALSE(w->loading);
        // A "Save" after a damaged file asks where to save.
        EXPECT_FALSE(w->file_saved);
    }
    // The next folder load after a count with no list starts at image 1.
    restart();
    testing_support::writeText(damaged, header + "image_count\n3\nend\n");
    openProject(damaged);
    w->Load_folder(pics);
    ASSERT_EQ(w->I_count, 3);
    EXPECT_EQ(w->g_file[1], pics + "/a.png");
}

TEST_F(ProjectWindow, TheLoadConfirmationCancelsOrClearsAndOpens) {
    loadImages(2);
    const QString file = saveProject();
    w->thumb_grade[1] = GradeC;

    // Cancel: nothing changes.
    dialogs->clear();
    dialogs->answerModal([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Load Image Set");
        return clickIn(d, "PushButton2");
    });
    w->confirmProjectLoad();
    EXPECT_EQ(w->I_count, 2);
    EXPECT_EQ(w->thumb_grade[1], GradeC);
    EXPECT_FALSE(load_layout_win::instance()->isVisible());

    // A file handed over by the desktop and "Continue": the set is cleared
    // and that file is opened without the open dialog.
    dialogs->clear();
    w->open_file = file;
    dialogs->answerModal([](QDialog& d) { return clickIn(d, "PushButton1"); });
    w->confirmProjectLoad();
    for (const auto& a : dialogs->asked())
        EXPECT_NE(a.kind, "open");
    EXPECT_EQ(w->I_count, 2);
    EXPECT_EQ(w->thumb_grade[1], GradeNone);
    EXPECT_FALSE(load_layout_win::instance()->file_load);

    // From the menu, "Continue" asks for the file; cancelling it leaves the set empty.
    dialogs->clear();
    dialogs->answerModal([](QDialog& d) { return clickIn(d, "PushButton1"); });
    w->confirmProjectLoad();
    bool opened = false;
    for (const auto& a : dialogs->asked())
        opened |= a.kind == "open" && a.text == "Open";
    EXPECT_TRUE(opened);
    EXPECT_EQ(w->I_count, 0);
    EXPECT_FALSE(w->image_ready);
}

// A project opened over a page layout with a frame selected: the Page Layout
// readouts and the remove tool show the opened project, where nothing is
// selected, not the frame of the work it replaced.
TEST_F(ProjectWindow, AnOpenedProjectsReadoutsShowNoFrameOfTheWorkBefore) {
    loadImages(2);
    w->show();
    w->TabPanel1->setValue(Window1::PageLayoutPage);
    w->pl_manual->setValue(true);
    for (int image = 1; image <= 2; ++image) {
        const int f = takeFrameSlot(*w);
        w->box[f]->loader(1, 40 + 200 * (image - 1), 60, 0, 180, 120, image, 0, 0, 0, 0, 1, 1, 0, 0,
                          QString());
    }
    w->layout_page_count = 1;
    const QString file = saveProject();
    w->window_refresh = true;
    w->panel_page_layout(1, QStringLiteral("SCREEN"));
    const veluma::PointsPerPixel s = editing::windowPointsPerPixel(*w);
    const p_layout& second = *w->box[2];
    w->last_ticks = -1000000;
    QTest::mouseClick(w->page_layout_cv, Qt::LeftButton, Qt::NoModifier,
                      QPoint(s.pixelsX(second.x_pt() + 90), s.pixelsY(second.y_pt() + 60)));
    ASSERT_EQ(w->selected, 2);
    ASSERT_FALSE(w->image_size->Text().isEmpty());
    ASSERT_FALSE(w->l_position->Text().isEmpty());

    dialogs->answerModal([](QDialog& d) { return clickIn(d, "PushButton1"); }); // Continue
    openProject(file);
    ASSERT_EQ(w->layout_pointer, 2);
    QTabBar* tabs = w->TabPanel1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier,
                      tabs->tabRect(Window1::PageLayoutPage).center());
    ASSERT_EQ(w->TabPanel1->Value(), Window1::PageLayoutPage);
    EXPECT_EQ(w->selected, 0);
    EXPECT_EQ(w->l_position->Text().toStdString(), "");
    EXPECT_EQ(w->image_size->Text().toStdString(), "");
    EXPECT_EQ(w->pl_remove_state, ToolUnavailable);
    QTest::mouseClick(w->pl_remove, Qt::LeftButton);
    EXPECT_EQ(w->layout_pointer, 2) << "the remove tool took a frame";
}
