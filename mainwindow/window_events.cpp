// The main window's own events and its menu commands.

#include "mainwindow/window1.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include "app/about_box.h"
#include "app/debug_window.h"
#include "app/menu.h"
#include "app/my_app.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/files.h"

using namespace veluma;

void Window1::Event_Open() {
    setAcceptDrops(true);
    pagesetup = std::make_unique<PrinterSetup>();
    if (pagesetup->Width() == 0) return;
}

void Window1::Event_Close() {
    if (!vx_raw_path.isEmpty()) deleteRegularFilesIn(vx_raw_path);
    if (AppExists()) App().Quit();
    else QCoreApplication::quit();
}

void Window1::Event_Moved() {
    if (AppExists() && App().isPreRelease()) dockDebugWindow(debug_window::instance());
}

void Window1::Event_Resizing() {
    if (AppExists() && App().isPreRelease()) dockDebugWindow(debug_window::instance());
}

void Window1::Event_Resized() {
    if (AppExists() && App().isPreRelease()) dockDebugWindow(debug_window::instance());
}

void Window1::_AddMenuHandler(const QString& name, std::function<bool(int)> handler) {
    menuHandlers_[name] = std::move(handler);
}

void Window1::AddMenuHandlers() {
    _AddMenuHandler(QStringLiteral("FileSelectFolder"), [this](int) { return _FileSelectFolder_Action(); });
    _AddMenuHandler(QStringLiteral("About"), [this](int) { return _About_Action(); });
    _AddMenuHandler(QStringLiteral("FilePageSetup"), [this](int) { return _FilePageSetup_Action(); });
    _AddMenuHandler(QStringLiteral("FilePrint"), [this](int) { return _FilePrint_Action(); });
    _AddMenuHandler(QStringLiteral("EditPreferences"), [this](int) { return _EditPreferences_Action(); });
    _AddMenuHandler(QStringLiteral("amenu"), [this](int index) { return _amenu_Action(index); });
    _AddMenuHandler(QStringLiteral("FileMargins"), [this](int) { return _FileMargins_Action(); });
    _AddMenuHandler(QStringLiteral("FilePrintToFile"), [this](int) { return _FilePrintToFile_Action(); });
    _AddMenuHandler(QStringLiteral("FileQuit"), [this](int) { return _FileQuit_Action(); });
    _AddMenuHandler(QStringLiteral("FileSaveLayout"), [this](int) { return _FileSaveLayout_Action(); });
    _AddMenuHandler(QStringLiteral("FileOpenLayout"), [this](int) { return _FileOpenLayout_Action(); });
    _AddMenuHandler(QStringLiteral("FileSaveAsLayout"), [this](int) { return _FileSaveAsLayout_Action(); });

    Menu& menu = Menu::instance();
    menu.enableHook = [this] { Event_EnableMenuItems(); };
    menu.chosen = [this](const QString& name, int index) {
        // A command chosen while a long command runs waits for none: it is dropped.
        if (BusyGuard::busy()) return;
        const auto it = menuHandlers_.find(name);
        const bool handled = it != menuHandlers_.end() && it->second(index);
        // The quit item's own action, when its handler leaves the command unhandled.
        if (!handled && name == QLatin1String("FileQuit")) {
            if (AppExists()) App().Quit();
            else QCoreApplication::quit();
        }
    };
}

QAction* Window1::amenu(int index) const { return Menu::instance().amenuMember(index); }

void Window1::Event_EnableMenuItems() {
    Menu& m = Menu::instance();
    auto enable = [&m](const char* name, bool on) {
        if (QAction* a = m.item(QString::fromLatin1(name))) a->setEnabled(on);
    };
    enable("About", true);
    enable("FileOpenLayout", true);
    enable("FileSelectFolder", true);
    enable("FilePageSetup", true);
    enable("EditPreferences", true);
    enable("FileSaveLayout", image_ready);
    enable("FileSaveAsLayout", image_ready);
    enable("FilePrint", false);
    enable("FileMargins", false);
    enable("FilePrintToFile", false);
    rebuild_menu();
    if (!image_ready) return;
    switch (TabPanel1->Value()) {
    case ViewPage:
        enable("FilePrint", false);
        enable("FileMargins", false);
        break;
    case ContactSheetPage:
        enable("FileMargins", true);
        enable("FilePrint", true);
        enable("FilePrintToFile", true);
        break;
    case PageLayoutPage:
        if (layout_count >= 1) {
            enable("FilePrint", true);
            enable("FilePrintToFile", true);
        }
        break;
    default:
        break;
    }
}

void Window1::rebuild_menu() {
    Menu& m = Menu::instance();
    for (int n = menu_length; n >= 1; --n) {
        m.closeAmenuMember(n);
        handBack();
    }
    const QStringList commands = imageMenuCommands();
    const int n = commands.isEmpty() ? 0 : static_cast<int>(commands.size()) - 1;
    menu_length = n;
    for (int i = 1; i <= n; ++i) m.installAmenuClone()->setEnabled(true);
    for (int i = 0; i <= n; ++i) {
        QAction* a = amenu(i);
        if (!a) continue;
        const QString text = commands.isEmpty() ? QString() : commands[i];
        a->setSeparator(text == QLatin1String("-"));
        a->setText(text == QLatin1String("-") ? QString() : text);
        a->setEnabled(!text.isEmpty() && text != QLatin1String("-"));
    }
}

QStringList Window1::imageMenuCommands() const { return {}; }

bool Window1::_amenu_Action(int index) {
    QAction* a = amenu(index);
    if (!a) return false;
    memo(QStringLiteral("Image menu: ") + a->text());
    return false;
}

bool Window1::_FileSelectFolder_Action() {
    SelectImageFolder();
    return false;
}

bool Window1::_About_Action() {
    AboutBox::instance()->show();
    AboutBox::instance()->raise();
    return false;
}

bool Window1::_FilePageSetup_Action() {
    if (!pagesetup) return false;
    if (dialogs().pageSetup(pagesetup->printer(), this)) pagesetup->takeLayoutFromPrinter();
    setup_pagesize();
    return false;
}

bool Window1::_FilePrint_Action() { return false; }

bool Window1::_EditPreferences_Action() {
    showPreferences();
    return false;
}

bool Window1::_FileMargins_Action() { return false; }

bool Window1::_FilePrintToFile_Action() { return false; }

bool Window1::_FileQuit_Action() {
    if (debug_window::exists() && debug_window::instance()->debug_file_made) {
        debug_filestream.reset();
        debug_file.reset();
    }
    return false;
}

bool Window1::_FileSaveLayout_Action() {
    if (image_ready) load_save(QStringLiteral("Save"));
    else MsgBox(QStringLiteral("Images Must Be Loaded First"), this);
    return false;
}

bool Window1::_FileSaveAsLayout_Action() {
    if (image_ready) load_save(QStringLiteral("Save As"));
    else MsgBox(QStringLiteral("Images Must Be Loaded First"), this);
    return false;
}

bool Window1::_FileOpenLayout_Action() {
    if (image_ready) confirmProjectLoad();
    else load_save(QStringLiteral("OpenMenu"));
    return false;
}
