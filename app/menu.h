#pragma once
// The program's one menu bar: File, Edit and Image, every item carrying the
// name its handler is bound to. The Image menu holds the item array "amenu",
// rebuilt for the current page before the menus show.

#include <functional>

#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;

class Menu : public QObject {
    Q_OBJECT
  public:
    // The single instance, built on the first request.
    static Menu& instance();
    static void destroyInstance(); // tests

    // Gives window a menu bar showing these menus.
    QMenuBar* attach(QMainWindow* window);

    // An item by its name (the first member for an item array).
    QAction* item(const QString& name) const;
    // A member of the array "amenu" by index; nullptr when absent.
    QAction* amenuMember(int index) const;
    int amenuHighestIndex() const;
    // Appends a member after the array's members, with the next index.
    QAction* installAmenuClone();
    // Takes member index (never 0) out of the menu and the array.
    void closeAmenuMember(int index);
    QMenu* menuNamed(const QString& name) const;
    QList<QAction*> items() const;

    // Runs before a menu opens and before a shortcut acts.
    std::function<void()> enableHook;
    // Runs when an item is chosen: item name and array index (-1 outside an array).
    std::function<void(const QString& name, int index)> chosen;

    void Untitled1();
    void Untitled2();
    void Untitled3();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Menu();
    void Constructor();
    QMenu* addMenu(const QString& name, const QString& text);
    QAction* addItem(QMenu* menu, const QString& name, const QString& text, const QString& shortcut,
                     bool autoEnable, int index = -1);
    void bind(QAction* action);
    QList<QMenu*> menus_;
    QList<QAction*> amenu_;
};
