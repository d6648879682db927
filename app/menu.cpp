/*
 * Builds the File, Edit and Image menus and reports each choice through one callback, chosen, with
 * the item's object name and index. instance() creates the object and has Constructor() fill the
 * menus; attach() then puts them on a window's menu bar. Before a menu opens or a shortcut is
 * matched, enableHook gets the chance to renew the enabled states. The Image menu also holds a
 * growing array of items that share the name "amenu" and differ by an index property, which
 * installAmenuClone() and closeAmenuMember() maintain.
 */
#include "app/menu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {
Menu* g_menu = nullptr;
// Names of properties stored on the actions. An action without the index property is not part of
// an array and is reported with index -1.
const char* const kIndex = "velumaMenuIndex";
const char* const kAutoEnable = "velumaAutoEnable";

// "Cmd+Shift+S" becomes Ctrl+Shift+S.
QKeySequence shortcutOf(const QString& text) {
    if (text.isEmpty()) return {};
    QString t = text;
    // On macOS Qt takes "Ctrl" to mean the Command key, so one text serves every platform.
    t.replace(QLatin1String("Cmd"), QLatin1String("Ctrl"));
    return QKeySequence(t, QKeySequence::PortableText);
}
} // namespace

Menu& Menu::instance() {
    if (!g_menu) {
        g_menu = new Menu;
        // Runs after g_menu is set, so code reached from it can call instance() without making a
        // second Menu.
        g_menu->Constructor();
    }
    return *g_menu;
}

void Menu::destroyInstance() {
    delete g_menu;
    g_menu = nullptr;
}

Menu::Menu() {
    // The filter watches the whole application, so the QApplication must exist before the first
    // instance() call; without one no filter is installed.
    if (qApp) qApp->installEventFilter(this);
}

void Menu::Constructor() {
    Untitled1();
    Untitled2();
    Untitled3();
}

QMenu* Menu::addMenu(const QString& name, const QString& text) {
    auto* m = new QMenu(text);
    m->setObjectName(name);
    // item() returns this action when asked for a menu's name, so it carries the same name as the
    // menu.
    m->menuAction()->setObjectName(name);
    connect(m, &QMenu::aboutToShow, this, [this] {
        // Looked up each time the menu opens, so the hook can be set after the menus are built.
        if (enableHook) enableHook();
    });
    menus_ << m;
    return m;
}

QAction* Menu::addItem(QMenu* menu, const QString& name, const QString& text,
                       const QString& shortcut, bool autoEnable, int index) {
    QAction* a = nullptr;
    if (text == QLatin1String("-")) {
        a = menu->addSeparator(); // "-" is the separator line; Qt draws no text for it
    } else {
        a = menu->addAction(text);
    }
    a->setObjectName(name);
    a->setShortcut(shortcutOf(shortcut));
    // The shortcut works whichever of the application's windows is active.
    a->setShortcutContext(Qt::ApplicationShortcut);
    a->setProperty(kAutoEnable, autoEnable);
    // The default for ordinary items is a negative index, which leaves the property unset.
    if (index >= 0) a->setProperty(kIndex, index);
    bind(a);
    return a;
}

// Name and index are read when the item is chosen, not when it is bound: Quit reports "FileQuit"
// and -1, the array's third member "amenu" and 2.
void Menu::bind(QAction* action) {
    connect(action, &QAction::triggered, this, [this, action] {
        const QVariant idx = action->property(kIndex);
        if (chosen) chosen(action->objectName(), idx.isValid() ? idx.toInt() : -1);
    });
}

void Menu::Untitled1() {
    QMenu* m = addMenu(QStringLiteral("UntitledMenu2"), QStringLiteral("File"));
    addItem(m, QStringLiteral("FileSelectFolder"), QStringLiteral("Select Folder..."), {}, false);
    addItem(m, QStringLiteral("FileOpenLayout"), QStringLiteral("Open Project..."),
            QStringLiteral("Cmd+O"), false);
    addItem(m, QStringLiteral("UntitledMenu6"), QStringLiteral("-"), {}, false);
    addItem(m, QStringLiteral("FileSaveLayout"), QStringLiteral("Save Project..."),
            QStringLiteral("Cmd+S"), false);
    addItem(m, QStringLiteral("FileSaveAsLayout"), QStringLiteral("Save Project As..."),
            QStringLiteral("Cmd+Shift+S"), false);
    addItem(m, QStringLiteral("UntitledMenu5"), QStringLiteral("-"), {}, false);
    addItem(m, QStringLiteral("FilePageSetup"), QStringLiteral("Page Setup..."),
            QStringLiteral("Cmd+Shift+P"), false);
    addItem(m, QStringLiteral("FileMargins"), QStringLiteral("Margins..."), {}, false);
    addItem(m, QStringLiteral("UntitledMenu4"), QStringLiteral("-"), {}, false);
    addItem(m, QStringLiteral("FilePrint"), QStringLiteral("Print..."), QStringLiteral("Cmd+P"),
            false);
    addItem(m, QStringLiteral("FilePrintToFile"), QStringLiteral("Print To File..."),
            QStringLiteral("Cmd+F"), false);
    addItem(m, QStringLiteral("UntitledMenu3"), QStringLiteral("-"), {}, false);
    QAction* quit = addItem(m, QStringLiteral("FileQuit"), QStringLiteral("Quit"),
                            QStringLiteral("Cmd+Q"), true);
    // The role lets Qt move the item to the application menu on macOS, as the roles of Preferences
    // and About do.
    quit->setMenuRole(QAction::QuitRole);
}

void Menu::Untitled2() {
    QMenu* m = addMenu(QStringLiteral("UntitledMenu0"), QStringLiteral("Edit"));
    addItem(m, QStringLiteral("EditUndo"), QStringLiteral("Undo"), QStringLiteral("Cmd+Z"), false);
    addItem(m, QStringLiteral("UntitledMenu1"), QStringLiteral("-"), {}, false);
    addItem(m, QStringLiteral("EditCut"), QStringLiteral("Cut"), QStringLiteral("Cmd+X"), false);
    addItem(m, QStringLiteral("EditCopy"), QStringLiteral("Copy"), QStringLiteral("Cmd+C"), false);
    addItem(m, QStringLiteral("EditPaste"), QStringLiteral("Paste"), QStringLiteral("Cmd+V"),
            false);
    addItem(m, QStringLiteral("EditClear"), QStringLiteral("Clear"), {}, false);
    addItem(m, QStringLiteral("Editbottom"), QStringLiteral("-"), {}, false);
    QAction* prefs =
        addItem(m, QStringLiteral("EditPreferences"), QStringLiteral("Preferences..."), {}, false);
    prefs->setMenuRole(QAction::PreferencesRole);
    // The edit items have no handler of the program and are never enabled by it;
    // text fields keep their own cut, copy and paste keys.
    for (const char* name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear"}) {
        QAction* a = item(QString::fromLatin1(name));
        a->setShortcutContext(Qt::WidgetShortcut);
        a->setEnabled(false);
    }
}

void Menu::Untitled3() {
    QMenu* m = addMenu(QStringLiteral("image_menu"), QStringLiteral("Image"));
    // Member 0 of the array, with no text yet. closeAmenuMember() never removes it, so
    // amenu_.last() in installAmenuClone() has an item to return.
    amenu_ << addItem(m, QStringLiteral("amenu"), QString(), {}, false, 0);
    QAction* about = addItem(m, QStringLiteral("About"), QStringLiteral("About Veluma"), {}, false);
    about->setMenuRole(QAction::AboutRole);
}

// The window owns the bar, but the bar does not own the menus, so the same menus can be attached
// to several windows.
QMenuBar* Menu::attach(QMainWindow* window) {
    auto* bar = new QMenuBar(window);
    for (QMenu* m : menus_)
        bar->addMenu(m);
    window->setMenuBar(bar);
    return bar;
}

// Menus are searched in order, each one's own name before its items; an unknown name gives
// nullptr. "amenu" finds member 0, so the other members need amenuMember().
QAction* Menu::item(const QString& name) const {
    for (QMenu* m : menus_) {
        if (m->objectName() == name) return m->menuAction();
        for (QAction* a : m->actions())
            if (a->objectName() == name) return a;
    }
    return nullptr;
}

// Includes separators and array members, but not the actions that stand for the menus themselves.
QList<QAction*> Menu::items() const {
    QList<QAction*> out;
    for (QMenu* m : menus_)
        out << m->actions();
    return out;
}

QMenu* Menu::menuNamed(const QString& name) const {
    for (QMenu* m : menus_)
        if (m->objectName() == name) return m;
    return nullptr;
}

// Compares the stored index rather than the position, since closing a member leaves a gap in the
// numbering.
QAction* Menu::amenuMember(int index) const {
    for (QAction* a : amenu_)
        if (a->property(kIndex).toInt() == index) return a;
    return nullptr;
}

int Menu::amenuHighestIndex() const {
    int highest = -1;
    for (QAction* a : amenu_)
        highest = std::max(highest, a->property(kIndex).toInt());
    return highest;
}

QAction* Menu::installAmenuClone() {
    QMenu* m = menuNamed(QStringLiteral("image_menu"));
    auto* a = new QAction(m);
    a->setObjectName(QStringLiteral("amenu"));
    // Members 0, 1 and 2 are followed by 3. If 1 has been closed the next is still 3, but once 2
    // is closed as well it is 1.
    a->setProperty(kIndex, amenuHighestIndex() + 1);
    a->setProperty(kAutoEnable, false);
    // After the array's last member, before the items that follow it.
    QAction* before = nullptr;
    const QList<QAction*> actions = m->actions();
    const int last = static_cast<int>(actions.indexOf(amenu_.last()));
    // With the members at positions 0 and 1 and About at 2, last is 1 and the clone goes before
    // About. If nothing follows, before stays null and insertAction() appends.
    if (last + 1 < actions.size()) before = actions[last + 1];
    m->insertAction(before, a);
    amenu_ << a;
    // The clone does not go through addItem(), so it has to be connected here or choosing it would
    // report nothing.
    bind(a);
    return a;
}

void Menu::closeAmenuMember(int index) {
    if (index == 0) return;
    QAction* a = amenuMember(index);
    if (!a) return;
    amenu_.removeOne(a);
    if (QMenu* m = menuNamed(QStringLiteral("image_menu"))) m->removeAction(a);
    // Deletion waits for the event loop, so a member can be closed from the handler of its own
    // triggered signal.
    a->deleteLater();
}

bool Menu::eventFilter(QObject* watched, QEvent* event) {
    // A shortcut is about to be matched: bring the enabled states up to date first.
    if (event->type() == QEvent::ShortcutOverride && enableHook) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Each shortcut set in this menu includes Cmd, which Qt sees as the Control modifier, so
        // ordinary typing does not run the hook.
        if (key->modifiers() & Qt::ControlModifier) {
            static bool running = false;
            // Keeps the hook from being entered again if it causes another such event while it
            // runs.
            if (!running) {
                running = true;
                enableHook();
                running = false;
            }
        }
    }
    // The event is passed on rather than consumed, so the focused field can still claim the key.
    return QObject::eventFilter(watched, event);
}
