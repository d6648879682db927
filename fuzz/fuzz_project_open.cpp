// The project file through File > Open Project on the real main window,
// offscreen: the File menu is opened, "Open Project..." chosen and the file
// named in the open dialog, as a photographer would. The pages the project
// fills (contact sheet, page layout, event layout) are then shown and drawn.

#include <cstddef>
#include <cstdint>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>

#include "app/menu.h"
#include "fuzz/fuzz_support.h"
#include "mainwindow/window1.h"
#include "platform/controls.h"
#include "platform/dialogs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::startApplication();
    static const QString file = [] {
        // The saved settings into the window, as the start does.
        Window1::instance().restoreSettings();
        fuzzing::picturesFolder();
        QDir().mkpath(fuzzing::home() + "/projects");
        return fuzzing::home() + "/projects/opened.plx";
    }();
    if (!fuzzing::writeFile(file, data, size)) return 0;

    Window1& w = Window1::instance();
    veluma::ScriptedDialogs& dialogs = fuzzing::freshDialogs();
    dialogs.answerPath(file);
    Menu& menu = Menu::instance();
    emit menu.menuNamed(QStringLiteral("UntitledMenu2"))->aboutToShow();
    menu.item(QStringLiteral("FileOpenLayout"))->trigger();

    for (int page : {Window1::ContactSheetPage, Window1::PageLayoutPage, Window1::EventLayoutPage,
                     Window1::ViewPage}) {
        w.TabPanel1->setValue(page);
        w.Refresh(true);
        QApplication::processEvents();
    }

    // The next input opens on an empty window again.
    w.clear_state();
    w.file_saved = false;
    fuzzing::freshDialogs();
    return 0;
}
