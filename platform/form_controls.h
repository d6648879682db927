#pragma once
// Control kinds of the old framework that Qt lacks or whose behaviour the
// program relies on where Qt's differs: timers with a mode, contextual menus
// found by name, list boxes that report a cell-background paint, edit fields
// whose key presses a handler may take, up-down arrows, and the dropped item.

#include <functional>

#include <QLineEdit>
#include <QStringList>
#include <QTableWidget>
#include <QWidget>

class QKeyEvent;
class QTimer;

namespace veluma {

class Graphics;

// What a drop hands the handler: the dropped files and the drop point in the
// receiving control's coordinates.
struct DragItem {
    QStringList paths;
    int DropLeft = 0;
    int DropTop = 0;
};

// A timer of the old framework: Mode 0 off, 1 fires once after Period
// milliseconds, 2 fires every Period milliseconds. It is a hidden control so
// the window finds it by name like its other controls.
class Timer : public QWidget {
    Q_OBJECT
  public:
    enum Mode { ModeOff = 0, ModeSingle = 1, ModeMultiple = 2 };
    explicit Timer(QWidget* parent = nullptr);
    int Mode() const { return mode_; }
    void setMode(int mode);
    int Period() const { return period_; }
    void setPeriod(int milliseconds);
    // Starts the period again from now.
    void Reset();
    bool isRunning() const;
    int Index = -1; // member index of a control array; -1 outside one
  signals:
    void Action();

  private:
    void restart();
    QTimer* timer_;
    int mode_ = ModeOff;
    int period_ = 1000;
};

// A contextual menu: rows added at run time, popped up at a screen point by
// the handler that owns it; choosing a row raises Action with the row's text.
class ContextualMenu : public QWidget {
    Q_OBJECT
  public:
    explicit ContextualMenu(QWidget* parent = nullptr);
    void AddRow(const QString& text) { rows_ << text; }
    void DeleteAllRows() { rows_.clear(); }
    int Count() const { return static_cast<int>(rows_.size()); }
    QString List(int index) const { return rows_.value(index); }
    // Shows the menu through the dialog seam; returns the chosen text, empty for none.
    QString Popup(const QPoint& globalPos);
  signals:
    void Action(const QString& text);

  private:
    QStringList rows_;
};

// A list box: rows of text cells without heading or grid; one row selectable.
// Change is raised whenever the selected row changes, also by code.
class Listbox : public QTableWidget {
    Q_OBJECT
  public:
    explicit Listbox(int columns = 1, QWidget* parent = nullptr);
    void AddRow(const QString& first);
    void DeleteAllRows();
    int ListCount() const { return rowCount(); }
    QString Cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    int ListIndex() const; // -1 for none
    void setListIndex(int row);
    // Paints a cell's background; true when it did, so the default one is skipped.
    std::function<bool(Graphics& g, int row, int column)> CellBackgroundPaint;
  signals:
    void Change();

  protected:
    void changeEvent(QEvent* e) override;
    // A cell too narrow for its text shows the whole text on hover.
    bool viewportEvent(QEvent* e) override;
};

// A one-line edit field. TextChange follows every change of the text, also by
// code; KeyDown sees each typed key first and takes it when it returns true.
// The one-character text a key stands for in key handlers: the typed text, or
// for keys that type nothing the old key codes (Home 1, End 4, Backspace 8,
// Tab 9, Page Up 11, Page Down 12, Return 13, Escape 27, the arrows 28 to 31
// left, right, up, down, Delete 127); empty for a key with neither.
QString keyCharacter(const QKeyEvent& e);

// An edit field whose KeyDown sees every key before the field does and
// swallows it by returning true.
class EditField : public QLineEdit {
    Q_OBJECT
  public:
    explicit EditField(QWidget* parent = nullptr);
    QString Text() const { return text(); }
    void setTextValue(const QString& t) { setText(t); }
    std::function<bool(const QString& key)> KeyDown;
  signals:
    void TextChange();

  protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// Up and down arrows: a press on the upper half raises Up, on the lower half
// Down, repeated while held; the pointer entering and leaving is reported.
class UpDownArrows : public QWidget {
    Q_OBJECT
  public:
    explicit UpDownArrows(QWidget* parent = nullptr);
    std::function<void()> MouseEnter;
    std::function<void()> MouseExit;
  signals:
    void Up();
    void Down();

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

  private:
    QTimer* repeat_;
    bool upPressed_ = false;
};

} // namespace veluma
