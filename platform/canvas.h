#pragma once
// A drawing area with its own backing picture. The program draws on canvases
// both in their Paint event and from other handlers; both land in the backing
// picture, which is what the screen shows.

#include <functional>

#include <QStringList>
#include <QWidget>

#include "platform/picture.h"

namespace veluma {

class Canvas : public QWidget {
    Q_OBJECT
  public:
    explicit Canvas(QWidget* parent = nullptr);

    // Events, bound by the owning window. MouseDown's result decides whether
    // MouseDrag and MouseUp follow for that press.
    std::function<void(Graphics&)> Paint;
    std::function<bool(int x, int y)> MouseDown;
    std::function<void(int x, int y)> MouseDrag;
    std::function<void(int x, int y)> MouseUp;
    std::function<bool(int x, int y, int deltaX, int deltaY)> MouseWheel;
    std::function<void(int x, int y)> MouseMove;
    std::function<void()> MouseEnter;
    std::function<void()> MouseExit;
    std::function<void(const QStringList& paths, int x, int y)> DropObject;
    std::function<void()> Open;
    std::function<void(const QString& key)> KeyDown;

    // Drawing surface for handlers outside Paint; shown at the next repaint.
    Graphics& graphics();
    Picture& backing() { return backing_; }
    // Takes a picture of exactly the backing's pixels, format and ratio as
    // the whole backing, without copying it: the two share their pixels
    // until the next drawing on the canvas, which works on a copy of its
    // own. False, and nothing changed, when the picture does not match.
    bool takeBacking(const QImage& image);
    // Drawing surface for a drawing that covers the whole canvas: what the
    // backing holds need not be kept, so a backing sharing a taken picture
    // is not copied first but drawn over the pixels it had before.
    Graphics& graphicsOver();
    // A picture of w x h units with this canvas's pixels per unit, for
    // drawing composed off the canvas and then laid onto it.
    Picture screenPicture(int w, int h) const { return Picture(w, h, devicePixelRatioF()); }
    // Pixels per point for a page pageWidth points wide that is shown
    // stretched over this canvas: as many as the canvas has device pixels
    // across it, and never fewer than one; one on a display of ratio 1.
    qreal pageRatio(int pageWidth) const;

    // A picture drawn under everything, or none.
    void setBackdrop(const Picture* backdrop);
    const Picture* backdrop() const { return backdropSet_ ? &backdrop_ : nullptr; }

    bool EraseBackground = true;
    // A canvas that shows through keeps a transparent backing: its erase clears
    // to transparent, so whatever lies behind it (a tab page) shows wherever
    // the drawing leaves the backing untouched.
    void setShowsThrough(bool on);
    void setAcceptFileDrops(bool accept);

    // Marks the whole canvas for a fresh Paint.
    void Refresh();
    // Paints at once, inside this call: the old window flush.
    void repaintNow();
    // Runs a full paint into the backing picture without touching the screen.
    void paintIntoBacking();

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    void ensureBacking();
    Picture backing_;
    // The backing's own pixels while it shares a taken picture's.
    QImage spare_;
    Picture backdrop_;
    bool backdropSet_ = false;
    bool showsThrough_ = false;
    bool needsFullPaint_ = true;
    bool tracking_ = false;
    bool opened_ = false;
    // Wheel turns of less than a notch, kept until they make a whole step.
    int wheelRestX_ = 0;
    int wheelRestY_ = 0;
};

// True while any canvas is inside its Paint event: code that would hand the
// event loop a turn must not do so then, or the paint would run again inside itself.
bool insidePaint();

// Whether the press being handled is a contextual click: the right button, or
// the left one with Control held. Tests replace it.
extern std::function<bool()> contextualPress;

// Repaints a control at once (a progress bar, a readout) so that its change
// shows before a long step; inside a paint it only schedules the repaint,
// which then follows that paint.
void repaintUnlessPainting(QWidget* control);

// Makes a change to a control that repaints itself on the spot (a progress
// bar's value or range); inside a paint that repaint waits until the paint is over.
void changeUnlessPainting(QWidget* control, const std::function<void()>& change);

// Paints the canvas as a sheet of paper: white with a one-pixel black outline,
// the paper behind a page preview.
void paintPaper(Canvas& paper);

} // namespace veluma
