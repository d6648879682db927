// Saving and opening projects through the main window: a full round trip,
// images that moved, and the load confirmation's two answers.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScrollBar>

#include "mainwindow/window1.h"
#include "platform/controls.h"
#include "project/load_layout_win.h"
#include "project/lost_file.h"
#include "support/test_support.h"

using namespace veluma;

namespace {

class ProjectWindow : public testing_support::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        home->makeCommandsFolder();
        w = &Window1::instance();
        w->thumb_res = 450;
        pics = home->path() + "/pics";
        QDir().mkpath(pics);
    }
    void TearDown() override {
        load_layout_win::destroyInstance();
        ShellTest::TearDown();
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
    QString saveProject() {
        const QString file = home->path() + "/saved.plx";
        dialogs->answerPath(file);
        w->load_save("Save");
        return file;
    }
    Window1* w = nullptr;
    QString pics;
};

int clickIn(QDialog& d, const char* button, bool tick = false) {
    if (tick) d.findChild<CheckBox*>("rotation_bypass")->click();
    d.findChild<QPushButton*>(button)->click();
    return d.result();
}

} // namespace

TEST_F(ProjectWindow, AFullStateSurvivesWriteClearAndRead) {
    loadImages(3);
    w->thumb_grade[2] = GradeA;
    w->thumb_order[1] = 3;
    w->thumb_order[3] = 1;
    w->suppress_thumb[3] = true;
    w->thumb_caption[1] = "caption";
    w->image_rotation[2] = -1;
    w->cs_shadow_ls = -4;
    w->cs_shadow_lsb = 0.25;
    w->cs_keyline_color = QColor(10, 20, 30);
    w->margin_left = 12;
    w->pg_caption_clr = QColor(1, 2, 3);
    w->caption_settings.captiontext = "Holiday";
    w->cs_square_bounds->setValue(true);
    w->cs_rotation_tall->setValue(true);
    w->layout_page_count = 1;
    const int f = takeFrameSlot(*w);
    w->box[f]->loader(1, 5, 6, 1, 216, 144, 2, 0, 0, 0, 0, 1, 0.75f, 0, 0, "frame");
    const int t = takePageTextSlot(*w);
    w->text_box[t]->loader("Font", 12, 1, 3, 4, 1, 50, 20, QColor(0, 0, 255), "a\rb", 2, 0);

    const QString file = saveProject();
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_TRUE(w->file_saved);
    // A second "Save" writes the same file without asking.
    dialogs->clear();
    w->load_save("Save");
    EXPECT_TRUE(dialogs->asked().empty());

    w->clear_state();
    EXPECT_EQ(w->I_count, 0);
    EXPECT_FALSE(w->view_sb_main->isEnabled());
    EXPECT_EQ(w->layout_pointer, 0);
    EXPECT_EQ(w->text_pointer, 1); // page texts stay
    w->cs_shadow_ls = 0;
    w->cs_keyline_color = Qt::black;
    w->margin_left = 0;
    w->caption_settings.captiontext.clear();
    w->cs_square_bounds->setValue(false);
    w->cs_rotation_default->setValue(true);
    w->text_box[1]->loader("", 0, 0, 0, 0, 0, 0, 0, Qt::black, "", 0, 0);

    dialogs->answerPath(file);
    w->load_save("OpenMenu");
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join("|").toStdString();
    EXPECT_FALSE(w->loading);
    ASSERT_EQ(w->I_count, 3);
    EXPECT_TRUE(w->image_ready);
    EXPECT_EQ(w->g_file[3], pics + "/c.png");
    ASSERT_TRUE(w->Thumb_buff[1]);
    EXPECT_EQ(w->thumb_grade[2], GradeA);
    EXPECT_EQ(w->thumb_order[1], 3);
    EXPECT_TRUE(w->suppress_thumb[3]);
    EXPECT_EQ(w->thumb_caption[1], "caption");
    EXPECT_EQ(w->image_rotation[2], -1);
    EXPECT_EQ(w->view_sb_main->maximum(), 3);
    EXPECT_EQ(w->view_sb_main->value(), 1);
    EXPECT_EQ(w->cs_shadow_ls, -4);
    EXPECT_EQ(w->cs_shadow_lsb, 0.25);
    EXPECT_EQ(w->cs_keyline_color, QColor(10, 20, 30));
    EXPECT_EQ(w->margin_left, 12);
    EXPECT_EQ(w->pg_caption_clr, QColor(1, 2, 3));
    EXPECT_EQ(w->caption_settings.captiontext, "Holiday");
    EXPECT_TRUE(w->cs_square_bounds->Value());
    EXPECT_TRUE(w->cs_rotation_tall->Value());
    EXPECT_FALSE(w->cs_rotation_default->Value());
    ASSERT_EQ(w->layout_pointer, 1);
    EXPECT_EQ(w->box[1]->x_size(), 216.0f);
    EXPECT_EQ(w->box[1]->cy_size(), 0.75f);
    EXPECT_EQ(w->box[1]->cap(), "frame");
    EXPECT_EQ(w->text_box[1]->words(), "a\rb");
    EXPECT_EQ(w->text_box[1]->t_color(), QColor(0, 0, 255));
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
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(w->g_file[i], moved + "/" + QChar('a' + i - 1) + ".png");
    EXPECT_EQ(w->g_file2[2], w->g_file[2]);
    ASSERT_TRUE(w->Thumb_buff[2]);

    // "Skip File" without the box: each missing image asks again and keeps its number.
    w->clear_state();
    QDir(moved).removeRecursively();
    dialogs->clear();
    for (int i = 0; i < 3; ++i) dialogs->answerModal([](QDialog& d) { return clickIn(d, "PushButton2"); });
    dialogs->answerPath(file);
    w->load_save("OpenMenu");
    int asked = 0;
    for (const auto& a : dialogs->asked()) asked += a.kind == "modal";
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(w->dialog_cancel);
    ASSERT_EQ(w->I_count, 3);
    EXPECT_EQ(QDir(w->g_file[3]).absolutePath(), QDir(home->appFolder()).absolutePath());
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
    for (const auto& a : dialogs->asked()) EXPECT_NE(a.kind, "open");
    EXPECT_EQ(w->I_count, 2);
    EXPECT_EQ(w->thumb_grade[1], GradeNone);
    EXPECT_FALSE(load_layout_win::instance()->file_load);

    // From the menu, "Continue" asks for the file; cancelling it leaves the set empty.
    dialogs->clear();
    dialogs->answerModal([](QDialog& d) { return clickIn(d, "PushButton1"); });
    w->confirmProjectLoad();
    bool opened = false;
    for (const auto& a : dialogs->asked()) opened |= a.kind == "open" && a.text == "Open";
    EXPECT_TRUE(opened);
    EXPECT_EQ(w->I_count, 0);
    EXPECT_FALSE(w->image_ready);
}
