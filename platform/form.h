#pragma once
// Fixed-position forms: controls placed at design coordinates in a window's
// content area, tied to window edges, and tab panels whose pages share the
// window's coordinates.

#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

class QTabBar;

namespace veluma {

enum Anchor : unsigned {
    AnchorNone = 0,
    AnchorLeft = 1,
    AnchorTop = 2,
    AnchorRight = 4,
    AnchorBottom = 8
};

// Where a control designed at rect goes when the window is dw wider and dh higher
// than designed: tied to both edges it grows, tied to the far edge only it moves.
QRect anchoredRect(const QRect& design, unsigned anchors, int dw, int dh);

// A control's top-left corner in the window's content, whatever its parent.
QPoint windowPos(QWidget* content, const QWidget* control);
// Places a control at a rectangle of the window's content, whatever its parent.
void placeInWindow(QWidget* content, QWidget* control, const QRect& r);
// Moves a control's top-left corner to a point of the window's content.
void moveInWindow(QWidget* content, QWidget* control, const QPoint& topLeft);

// A tab panel: a tab bar and a frame at the panel's place; each page is a
// widget that covers the whole content area, so controls on a page keep the
// window's coordinates. Clicks on a page's empty parts fall through to the window.
class TabPanel : public QWidget {
    Q_OBJECT
  public:
    TabPanel(QWidget* content, const QStringList& captions);
    int Value() const;       // selected page, from 0
    void setValue(int page); // raises Change
    int PanelCount() const { return static_cast<int>(pages_.size()); }
    QWidget* page(int index) const; // index from 0
    QTabBar* tabBar() const { return bar_; }
  signals:
    void Change();

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    void showSelected();
    QTabBar* bar_;
    QList<QWidget*> pages_;
};

// Keeps the controls of one content widget at their anchored places.
class FormLayout {
  public:
    FormLayout(QWidget* content, QSize designSize);
    // Places control (a child of content, of a page, or of any widget under
    // content) at window coordinates and remembers its anchors.
    void place(QWidget* control, int left, int top, int width, int height, unsigned anchors);
    // Re-applies every control's anchored place for the content's current size.
    void apply();
    QSize designSize() const { return design_; }
    QRect designRect(QWidget* control) const;

  private:
    struct Entry {
        QPointer<QWidget> control;
        QRect design;
        unsigned anchors;
    };
    QWidget* content_;
    QSize design_;
    QList<Entry> entries_;
};

} // namespace veluma
