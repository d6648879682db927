#pragma once
// Controls whose behaviour the program relies on where Qt's own differs:
// change events also on programmatic sets, bevel buttons with a menu, plain-
// text static texts, and control arrays found by name and index.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <QToolButton>

class QMenu;

namespace veluma {

// A popup menu: setting ListIndex raises Change every time, even to the same index.
class PopupMenu : public QComboBox {
    Q_OBJECT
  public:
    explicit PopupMenu(QWidget* parent = nullptr);
    int ListIndex() const { return currentIndex(); }
    void setListIndex(int index);
    void AddRow(const QString& text) { addItem(text); }
    void DeleteAllRows();
    int ListCount() const { return count(); }
    QString List(int index) const { return itemText(index); }
    QString Text() const { return currentText(); }
  signals:
    void Change();

  protected:
    // A chosen row wider than the menu shows whole on hover.
    bool event(QEvent* e) override;
};

// A check box: setting Value raises Action every time, even to the same value.
class CheckBox : public QCheckBox {
    Q_OBJECT
  public:
    explicit CheckBox(const QString& caption = {}, QWidget* parent = nullptr);
    bool Value() const { return isChecked(); }
    void setValue(bool value);
  signals:
    void Action();
};

// Whether a check box exists and is ticked.
inline bool ticked(const CheckBox* box) {
    return box && box->Value();
}

// A radio button, exclusive among the radio buttons of its enclosing group.
class RadioButton : public QRadioButton {
    Q_OBJECT
  public:
    explicit RadioButton(const QString& caption = {}, QWidget* parent = nullptr);
    bool Value() const { return isChecked(); }
    void setValue(bool value);
  signals:
    void Action();

  protected:
    // A caption too wide for one line wraps at a blank when the button is
    // high enough for two lines, as the form's narrow, tall buttons expect.
    void resizeEvent(QResizeEvent* event) override;

  private:
    void wrapCaption();
};

// A bevel button that may carry a menu; choosing a row sets MenuValue and raises Action.
class BevelButton : public QToolButton {
    Q_OBJECT
  public:
    explicit BevelButton(const QString& caption = {}, QWidget* parent = nullptr);
    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    void AddRow(const QString& text);
    void DeleteAllRows();
    int MenuCount() const;
    QString List(int index) const;
    int MenuValue() const { return menuValue_; }
    void setMenuValue(int value);
    QMenu* rowMenu() const { return menu_; }

    // Where the caption of a button without an icon is drawn: inside the
    // bevel and clear of the menu arrow. A caption wider than that room is
    // drawn narrowed to fit (captionSqueeze() < 1), so it always shows whole.
    QRect captionArea() const;
    double captionSqueeze() const;
  signals:
    void Action();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QMenu* menu_ = nullptr;
    int menuValue_ = -1;
};

// A static text shows its text literally, never as markup.
class StaticText : public QLabel {
    Q_OBJECT
  public:
    explicit StaticText(const QString& text = {}, QWidget* parent = nullptr);
    QString Text() const { return text(); }
    void setTextPlain(const QString& t) { setText(t); }
};

// Gives a control its name, and for a member of a control array its index.
void nameControl(QWidget* control, const QString& name, int index = -1);
int controlIndex(const QWidget* control); // -1 for a control outside an array

// Finds a control under root by name; with index >= 0, the array member of that index.
QWidget* findControl(QWidget* root, const QString& name, int index = -1);

template <typename T> T* findControlAs(QWidget* root, const QString& name, int index = -1) {
    return qobject_cast<T*>(findControl(root, name, index));
}

} // namespace veluma
