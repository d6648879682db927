// The menu bar's commands: binding by item name, the enabling of the File and
// Edit items, the Image menu rebuilt for the page shown, and the File commands.

#include "mainwindow/window1.h"

#include <QAction>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QScrollBar>

#include "app/about_box.h"
#include "app/debug_window.h"
#include "app/menu.h"
#include "app/my_app.h"
#include "mainwindow/image_menu.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"

using namespace veluma;

// Connects the menu bar to the window through a table of handlers by item name and two hooks on
// the shared Menu object. One hook recomputes which items are enabled and rebuilds the Image menu
// from imageMenuState and imageMenuList; the other looks up a chosen item and runs its handler.
// Image menu items share the name amenu and are told apart by index, which is turned back into the
// item's text and passed to the handler of the page shown. The handlers return false, meaning
// unhandled, and the dispatcher acts on that for FileQuit alone.
void Window1::_AddMenuHandler(const QString& name, std::function<bool(int)> handler) {
    menuHandlers_[name] = std::move(handler);
}

// Both hooks and the handlers capture this, so the window has to live as long as the menu can call
// them. Only the amenu handler uses the index.
void Window1::AddMenuHandlers() {
    _AddMenuHandler(QStringLiteral("FileSelectFolder"),
                    [this](int) { return _FileSelectFolder_Action(); });
    _AddMenuHandler(QStringLiteral("About"), [this](int) { return _About_Action(); });
    _AddMenuHandler(QStringLiteral("FilePageSetup"),
                    [this](int) { return _FilePageSetup_Action(); });
    _AddMenuHandler(QStringLiteral("FilePrint"), [this](int) { return _FilePrint_Action(); });
    _AddMenuHandler(QStringLiteral("EditPreferences"),
                    [this](int) { return _EditPreferences_Action(); });
    _AddMenuHandler(QStringLiteral("amenu"), [this](int index) { return _amenu_Action(index); });
    _AddMenuHandler(QStringLiteral("FileMargins"), [this](int) { return _FileMargins_Action(); });
    _AddMenuHandler(QStringLiteral("FilePrintToFile"),
                    [this](int) { return _FilePrintToFile_Action(); });
    _AddMenuHandler(QStringLiteral("FileQuit"), [this](int) { return _FileQuit_Action(); });
    _AddMenuHandler(QStringLiteral("FileSaveLayout"),
                    [this](int) { return _FileSaveLayout_Action(); });
    _AddMenuHandler(QStringLiteral("FileOpenLayout"),
                    [this](int) { return _FileOpenLayout_Action(); });
    _AddMenuHandler(QStringLiteral("FileSaveAsLayout"),
                    [this](int) { return _FileSaveAsLayout_Action(); });

    Menu& menu = Menu::instance();
    menu.enableHook = [this] { Event_EnableMenuItems(); };
    menu.chosen = [this](const QString& name, int index) {
        // A command that arrives while a long command runs is dropped, never nested.
        if (BusyGuard::busy()) return;
        // A name without a handler counts as unhandled. FileQuit has one, but it returns false, so
        // the quit below runs after the debug file has been released.
        const auto it = menuHandlers_.find(name);
        const bool handled = it != menuHandlers_.end() && it->second(index);
        // The quit item's own action, when its command leaves it unhandled.
        if (!handled && name == QLatin1String("FileQuit")) {
            if (AppExists())
                App().Quit();
            else
                QCoreApplication::quit();
        }
    };
}

QAction* Window1::amenu(int index) const {
    return Menu::instance().amenuMember(index);
}

// Sets a baseline for all items first, with the print items off, and then turns on what the
// current page allows. A page that does not mention an item therefore leaves it at the baseline.
void Window1::Event_EnableMenuItems() {
    Menu& m = Menu::instance();
    auto enable = [&m](const char* name, bool on) {
        if (QAction* a = m.item(QString::fromLatin1(name))) a->setEnabled(on);
    };
    enable("About", true);
    enable("FileOpenLayout", true);
    enable("FileSaveLayout", image_ready);
    enable("FileSaveAsLayout", image_ready);
    enable("FileSelectFolder", true);
    enable("FilePageSetup", true);
    enable("EditPreferences", true);
    enable("FilePrint", false);
    enable("FileMargins", false);
    enable("FilePrintToFile", false);
    // Comes before the early return, so the Image menu follows the page even when no images are
    // loaded.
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
        // An empty layout has nothing to print, so at least one frame must be in use.
        if (layout_pointer >= 1) {
            enable("FilePrint", true);
            enable("FilePrintToFile", true);
        }
        break;
    case EventLayoutPage: {
        // selectionModel is null until the list has a model; a missing list or model counts as no
        // selected rows.
        const int rowsSelected =
            event_list && event_list->selectionModel()
                ? static_cast<int>(event_list->selectionModel()->selectedRows().size())
                : 0;
        // Exactly one row must be selected: with two, rowsSelected is 2 and printing stays off.
        if (event_cell != 0 && rowsSelected == 1 && !event_file.isEmpty())
            enable("FilePrint", true);
        break;
    }
    default:
        break;
    }
}

ImageMenuState Window1::imageMenuState() const {
    ImageMenuState s;
    s.page = TabPanel1->Value();
    s.viewMode = mode_select ? mode_select->ListIndex() : 0;
    s.loaded = image_ready;
    s.selectedThumb = selected_thumb;
    s.selectedFrame = selected;
    s.framesInUse = layout_pointer;
    // Slot 0 is not a frame, as selected 0 means none. The range and null checks come before the
    // read, and a failed check leaves mask and overlay at 0.
    if (selected >= 1 && selected < static_cast<int>(box.size()) && box[selected]) {
        s.frameMask = box[selected]->mask();
        s.frameOverlay = box[selected]->over();
    }
    s.manualLayout = pl_manual && pl_manual->Value();
    return s;
}

void Window1::rebuild_menu() {
    Menu& m = Menu::instance();
    // The rebuild runs through without handing back to the event loop: it is
    // part of a page switch, and nothing may be painted before that is done.
    for (int n = menu_length; n >= 1; --n)
        m.closeAmenuMember(n);
    const QVector<ImageMenuItem> items = imageMenuList(imageMenuState());
    // menu_length is the highest member index, not the count, since member 0 is never closed.
    // Going from Contact Sheet to View in an EXIF mode closes members 19 down to 1; the 9 new rows
    // then give menu_length 8, so 8 clones are added.
    menu_length = static_cast<int>(items.size()) - 1;
    for (int i = 1; i <= menu_length; ++i)
        m.installAmenuClone()->setEnabled(items[i].enabled);
    for (int i = 0; i <= menu_length; ++i) {
        QAction* a = amenu(i);
        if (!a) continue;
        const ImageMenuItem& item = items[i];
        const bool separator = item.text == QLatin1String("-");
        // Text, separator state and shortcut are all set each time, because member 0 is reused and
        // would otherwise keep those of the former page.
        a->setSeparator(separator);
        a->setText(separator ? QString() : item.text);
        a->setEnabled(!separator && item.enabled);
        // Qt's key codes equal the character codes for capital letters and brackets, so 'R' gives
        // Ctrl+R, or Command+R on macOS. Keys in the lists must therefore be capitals.
        a->setShortcut(item.key.isNull() ? QKeySequence()
                                         : QKeySequence(Qt::CTRL | item.key.unicode()));
        a->setShortcutContext(Qt::ApplicationShortcut);
    }
}

// The command is identified by the item's visible text, so changing a wording in imageMenuList
// also changes what the page's handler receives. Pages other than these three ignore the choice.
bool Window1::_amenu_Action(int index) {
    QAction* a = amenu(index);
    if (!a) return false;
    const QString text = a->text();
    switch (TabPanel1->Value()) {
    case ViewPage:
        menu_handle_slide(text);
        break;
    case ContactSheetPage:
        menu_handle_contact(text);
        break;
    case PageLayoutPage:
        menu_handle_layout(text);
        break;
    default:
        break;
    }
    return false;
}

bool Window1::_FileSelectFolder_Action() {
    SelectImageFolder();
    return false;
}

bool Window1::_About_Action() {
    AboutBox* box = AboutBox::instance();
    box->show();
    box->raise();
    return false;
}

bool Window1::_FilePageSetup_Action() {
    if (!pagesetup) return false;
    // Loads the stored settings first, so the dialog starts from them; they are replaced only if
    // it is accepted.
    pagesetup->setSetupString(settings);
    if (dialogs().pageSetup(pagesetup->printer(), nullptr)) {
        pagesetup->takeLayoutFromPrinter();
        settings = pagesetup->SetupString();
    }
    page_width = pagesetup->PageWidth();
    page_height = pagesetup->PageHeight();
    bkgnd_image_needs_refresh = true;
    margin_top = margin_bottom = margin_left = margin_right = 0;
    setup_canvas1();
    setup_canvas3();
    setup_canvas5();
    // The event page shown was drawn for the old paper: it is drawn anew.
    window_refresh = true;
    if (TabPanel1->Value() == EventLayoutPage && event_layout_sb)
        panel_event_layout(event_layout_sb->value());
    setup_pagesize();
    setup_background_canvas();
    if (layout_pointer > 1) {
        selected = 1;
        call_layout(false);
    }
    return false;
}

bool Window1::_FilePrint_Action() {
    switch (TabPanel1->Value()) {
    case ContactSheetPage:
        panel_contact_sheet(veluma::kPrinter);
        break;
    case PageLayoutPage:
        // Set before the call, as the other redraws of this panel do. Screen drawing passes the
        // scroll bar's value as first argument, while printing passes 1 whatever page is in view.
        window_refresh = true;
        panel_page_layout(1, veluma::kPrinter);
        break;
    case EventLayoutPage:
        print_event_layout();
        break;
    default:
        break;
    }
    return false;
}

bool Window1::_FileMargins_Action() {
    showMarginsWindow();
    return false;
}

bool Window1::_FilePrintToFile_Action() {
    switch (TabPanel1->Value()) {
    case ContactSheetPage:
    case PageLayoutPage:
        // The count is stored before the window that follows is shown.
        print_page_count = printToFilePageCount();
        showPrintToFileWindow();
        break;
    default:
        break;
    }
    return false;
}

// Returning false is what makes the dispatcher in AddMenuHandlers quit the application; true would
// keep it running.
bool Window1::_FileQuit_Action() {
    // A Debug window made now would hold no file, so only an existing one is asked.
    if (debug_window::exists() && debug_window::instance()->debug_file_made) {
        debug_filestream.reset();
        debug_file.reset();
    }
    return false;
}

bool Window1::_EditPreferences_Action() {
    showPreferences();
    return false;
}

bool Window1::_FileSaveLayout_Action() {
    if (image_ready)
        load_save(QStringLiteral("Save"));
    else
        MsgBox(QStringLiteral("Images Must Be Loaded First"), this);
    return false;
}

bool Window1::_FileSaveAsLayout_Action() {
    if (image_ready)
        load_save(QStringLiteral("Save As"));
    else
        MsgBox(QStringLiteral("Images Must Be Loaded First"), this);
    return false;
}

// With images already loaded, opening goes through confirmProjectLoad instead of straight to
// load_save.
bool Window1::_FileOpenLayout_Action() {
    if (image_ready)
        confirmProjectLoad();
    else
        load_save(QStringLiteral("OpenMenu"));
    return false;
}
