/*
 * Checks the menu bar against fixed tables: the text and shortcut of named items, the order of the
 * menus, and which items are enabled in which state. The tests look actions up by object name in
 * the one Menu and set state directly on the one Window1. The expected enabling follows that
 * window's image flag, frame count and tab page, so a test sets those first and then runs the
 * hook, by a direct call or through a menu's aboutToShow signal.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "app/menu.h"
#include "mainwindow/window1.h"
#include "tests/support/test_support.h"

using testing_support::ShellTest;

namespace {
// An empty shortcut means the item must have none, as Qt writes an empty key sequence as an empty
// string.
struct ItemRow {
    const char* name;
    const char* text;
    const char* shortcut; // as the toolkit writes it
};

// Keeps menu order and includes separators, so comparing the list also catches a moved, missing or
// extra entry.
QStringList namesOf(QMenu* m) {
    QStringList out;
    for (QAction* a : m->actions())
        out << a->objectName();
    return out;
}
} // namespace

// Adds nothing to ShellTest, whose dialogs member holds the messages that the save test reads.
class MenuBar : public ShellTest {};

TEST_F(MenuBar, ItemsNamesTextsAndShortcuts) {
    Menu& m = Menu::instance();
    EXPECT_EQ(&m, &Menu::instance()); // one instance
    const ItemRow rows[] = {
        {"FileSelectFolder", "Select Folder...", ""},
        {"FileOpenLayout", "Open Project...", "Ctrl+O"},
        {"FileSaveLayout", "Save Project...", "Ctrl+S"},
        {"FileSaveAsLayout", "Save Project As...", "Ctrl+Shift+S"},
        {"FilePageSetup", "Page Setup...", "Ctrl+Shift+P"},
        {"FileMargins", "Margins...", ""},
        {"FilePrint", "Print...", "Ctrl+P"},
        {"FilePrintToFile", "Print To File...", "Ctrl+F"},
        {"FileQuit", "Quit", "Ctrl+Q"},
        {"EditUndo", "Undo", "Ctrl+Z"},
        {"EditPaste", "Paste", "Ctrl+V"},
        {"EditPreferences", "Preferences...", ""},
        {"About", "About Veluma", ""},
        {"UntitledMenu2", "File", ""},
        {"image_menu", "Image", ""},
    };
    for (const ItemRow& r : rows) {
        QAction* a = m.item(r.name);
        // A missing name ends the test here, before the null action is dereferenced.
        ASSERT_NE(a, nullptr) << r.name;
        EXPECT_EQ(a->text(), r.text) << r.name;
        EXPECT_EQ(a->shortcut().toString(QKeySequence::PortableText), r.shortcut) << r.name;
    }
    EXPECT_TRUE(m.item("UntitledMenu6")->isSeparator());
    EXPECT_EQ(namesOf(m.menuNamed("UntitledMenu2")),
              (QStringList{"FileSelectFolder", "FileOpenLayout", "UntitledMenu6", "FileSaveLayout",
                           "FileSaveAsLayout", "UntitledMenu5", "FilePageSetup", "FileMargins",
                           "UntitledMenu4", "FilePrint", "FilePrintToFile", "UntitledMenu3",
                           "FileQuit"}));
    EXPECT_EQ(namesOf(m.menuNamed("UntitledMenu0")),
              (QStringList{"EditUndo", "UntitledMenu1", "EditCut", "EditCopy", "EditPaste",
                           "EditClear", "Editbottom", "EditPreferences"}));
    EXPECT_EQ(namesOf(m.menuNamed("image_menu")), (QStringList{"amenu", "About"}));
}

TEST_F(MenuBar, WindowShowsTheBarInOrder) {
    Window1& w = Window1::instance();
    QStringList titles;
    for (QAction* a : w.menuBar()->actions())
        titles << a->text();
    EXPECT_EQ(titles, (QStringList{"File", "Edit", "Image"}));
}

TEST_F(MenuBar, AmenuArrayHoldsExactlyZeroToM) {
    Menu& m = Menu::instance();
    for (int round : {3, 0, 5, 1}) {
        // Closing from the top down to 1 leaves member 0 alone, whatever the last round installed.
        // From 3 to 0 this closes 3, 2 and 1 and installs none; the next round installs five,
        // giving indexes 0 to 5 and six names.
        for (int n = m.amenuHighestIndex(); n >= 1; --n)
            m.closeAmenuMember(n);
        for (int i = 1; i <= round; ++i)
            m.installAmenuClone();
        EXPECT_EQ(m.amenuHighestIndex(), round);
        for (int i = 0; i <= round; ++i)
            EXPECT_NE(m.amenuMember(i), nullptr);
        EXPECT_EQ(m.amenuMember(round + 1), nullptr);
        QStringList names = namesOf(m.menuNamed("image_menu"));
        EXPECT_EQ(names.count("amenu"), round + 1);
        EXPECT_EQ(names.last(), "About"); // new members go after the array, before About
    }
    m.closeAmenuMember(0); // member 0 is never closed
    EXPECT_NE(m.amenuMember(0), nullptr);
}

TEST_F(MenuBar, EnablingFollowsPageAndLoadedImages) {
    Window1& w = Window1::instance();
    Menu& m = Menu::instance();
    auto on = [&m](const char* n) { return m.item(n)->isEnabled(); };
    struct Row {
        bool images;
        int page;
        int frames;
        bool save, print, margins, toFile;
    };
    // In these rows saving needs only loaded images. Printing, to paper or file, also needs the
    // contact sheet page, or the layout page with frames: layout_pointer 0 turns both off there, 2
    // turns both on. Margins go with the contact sheet alone.
    const Row rows[] = {
        {false, Window1::ContactSheetPage, 0, false, false, false, false},
        {true, Window1::ViewPage, 0, true, false, false, false},
        {true, Window1::ContactSheetPage, 0, true, true, true, true},
        {true, Window1::PageLayoutPage, 0, true, false, false, false},
        {true, Window1::PageLayoutPage, 2, true, true, false, true},
        {true, Window1::InfoPage, 0, true, false, false, false},
    };
    for (const Row& r : rows) {
        w.image_ready = r.images;
        w.layout_pointer = r.frames;
        w.TabPanel1->setValue(r.page);
        w.Event_EnableMenuItems();
        EXPECT_TRUE(on("About") && on("FileOpenLayout") && on("FileSelectFolder") &&
                    on("FilePageSetup") && on("EditPreferences"));
        EXPECT_EQ(on("FileSaveLayout"), r.save) << r.page;
        EXPECT_EQ(on("FileSaveAsLayout"), r.save) << r.page;
        EXPECT_EQ(on("FilePrint"), r.print) << r.page;
        EXPECT_EQ(on("FileMargins"), r.margins) << r.page;
        EXPECT_EQ(on("FilePrintToFile"), r.toFile) << r.page;
    }
}

TEST_F(MenuBar, MenuOpeningRunsTheEnablingHookFirst) {
    Window1& w = Window1::instance();
    Menu& m = Menu::instance();
    w.image_ready = true;
    w.TabPanel1->setValue(Window1::ContactSheetPage);
    // Turned off first, so that finding it on afterwards shows the signal ran the hook.
    m.item("FilePrint")->setEnabled(false);
    emit m.menuNamed("UntitledMenu2")->aboutToShow();
    EXPECT_TRUE(m.item("FilePrint")->isEnabled());
}

TEST_F(MenuBar, SaveWithoutImagesSaysSo) {
    Window1& w = Window1::instance();
    w.image_ready = false;
    // Qt ignores trigger() on a disabled action, and the enabling rules turn this one off without
    // images, so it is forced on to reach the handler's message.
    Menu::instance().item("FileSaveLayout")->setEnabled(true);
    Menu::instance().item("FileSaveLayout")->trigger();
    EXPECT_EQ(dialogs->messages(), QStringList{"Images Must Be Loaded First"});
}
