#include "platform/canvas.h"

#include <algorithm>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <QWheelEvent>

namespace veluma {

namespace {
int g_paintDepth = 0;

struct PaintScope {
    PaintScope() { ++g_paintDepth; }
    ~PaintScope() { --g_paintDepth; }
};
} // namespace

bool insidePaint() {
    return g_paintDepth > 0;
}

std::function<bool()> contextualPress = [] {
    return (QGuiApplication::mouseButtons() & Qt::RightButton) ||
           (QGuiApplication::keyboardModifiers() & Qt::ControlModifier);
};

void changeUnlessPainting(QWidget* control, const std::function<void()>& change) {
    if (!control) return;
    if (!insidePaint()) {
        change();
        return;
    }
    const bool enabled = control->updatesEnabled();
    control->setUpdatesEnabled(false);
    change();
    control->setUpdatesEnabled(enabled);
    control->update();
}

void repaintUnlessPainting(QWidget* control) {
    if (!control) return;
    if (insidePaint())
        control->update();
    else
        control->repaint();
}

Canvas::Canvas(QWidget* parent) : QWidget(parent) {
    // The backing covers the whole canvas and is opaque, so a repaint lays it
    // down alone, without first painting what lies behind the canvas.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setMouseTracking(true);
}

void Canvas::ensureBacking() {
    const int w = std::max(1, width()), h = std::max(1, height());
    // The backing has the screen's pixels: on a dense display it holds more
    // pixels than units, so what is drawn on it is as sharp as the display.
    const qreal ratio = devicePixelRatioF();
    if (backing_.Width() != w || backing_.Height() != h || backing_.Ratio() != ratio) {
        backing_ = Picture(w, h, ratio);
        if (showsThrough_) {
            backing_.image() =
                backing_.image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            backing_.image().fill(Qt::transparent);
        }
        backing_.graphics().setChangedHook([this] { update(); });
        needsFullPaint_ = true;
    }
}

Graphics& Canvas::graphics() {
    ensureBacking();
    return backing_.graphics();
}

bool Canvas::takeBacking(const QImage& image) {
    ensureBacking();
    QImage& own = backing_.image();
    if (image.size() != own.size() || image.format() != own.format() ||
        image.devicePixelRatio() != own.devicePixelRatio())
        return false;
    if (own.isDetached()) spare_ = std::move(own);
    own = image;
    update();
    return true;
}

Graphics& Canvas::graphicsOver() {
    ensureBacking();
    QImage& own = backing_.image();
    if (!own.isDetached() && spare_.size() == own.size() && spare_.format() == own.format() &&
        spare_.devicePixelRatio() == own.devicePixelRatio())
        own = std::move(spare_);
    spare_ = QImage();
    return backing_.graphics();
}

qreal Canvas::pageRatio(int pageWidth) const {
    const qreal ratio = devicePixelRatioF();
    if (ratio == 1 || pageWidth <= 0) return 1;
    return std::max<qreal>(1, ratio * width() / pageWidth);
}

void Canvas::setBackdrop(const Picture* backdrop) {
    backdropSet_ = backdrop != nullptr;
    backdrop_ = backdrop ? *backdrop : Picture();
    Refresh();
}

void Canvas::setShowsThrough(bool on) {
    if (showsThrough_ == on) return;
    showsThrough_ = on;
    setAttribute(Qt::WA_OpaquePaintEvent, !on);
    backing_ = Picture(); // made anew in the new format at the next paint
    Refresh();
}

void Canvas::setAcceptFileDrops(bool accept) {
    setAcceptDrops(accept);
}

void Canvas::Refresh() {
    needsFullPaint_ = true;
    update();
}

void Canvas::paintIntoBacking() {
    ensureBacking();
    PaintScope scope;
    Graphics& g = backing_.graphics();
    if (EraseBackground) {
        QPainter p(&backing_.image());
        if (showsThrough_) p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(backing_.image().rect(),
                   showsThrough_ ? QColor(Qt::transparent) : palette().color(backgroundRole()));
    }
    if (backdropSet_) g.DrawPicture(backdrop_, 0, 0);
    if (Paint) Paint(g);
    needsFullPaint_ = false;
}

void Canvas::repaintNow() {
    paintIntoBacking();
    repaint();
}

void Canvas::paintEvent(QPaintEvent*) {
    ensureBacking();
    if (needsFullPaint_) paintIntoBacking();
    QPainter p(this);
    p.drawImage(0, 0, backing_.image());
}

void Canvas::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    needsFullPaint_ = true;
}

void Canvas::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A canvas shown again (its page chosen anew) paints from the current state.
    needsFullPaint_ = true;
    if (!opened_) {
        opened_ = true;
        if (Open) Open();
    }
}

void Canvas::mousePressEvent(QMouseEvent* e) {
    const QPoint pt = e->position().toPoint();
    tracking_ = MouseDown ? MouseDown(pt.x(), pt.y()) : false;
}

void Canvas::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pt = e->position().toPoint();
    if (tracking_ && (e->buttons() & Qt::LeftButton)) {
        if (MouseDrag) MouseDrag(pt.x(), pt.y());
    } else if (MouseMove) {
        MouseMove(pt.x(), pt.y());
    }
}

void Canvas::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint pt = e->position().toPoint();
    if (tracking_) {
        tracking_ = false;
        if (MouseUp) MouseUp(pt.x(), pt.y());
    }
}

void Canvas::wheelEvent(QWheelEvent* e) {
    const QPoint pt = e->position().toPoint();
    // One notch (120) is one step, as the old wheel event counted it; down is
    // positive. A fine wheel or a touch pad sends parts of a notch: they add
    // up, and what is left over after whole steps waits for the next turn.
    // A turn the other way starts afresh.
    const QPoint turn = -e->angleDelta();
    auto add = [](int& rest, int delta) {
        if ((rest > 0 && delta < 0) || (rest < 0 && delta > 0)) rest = 0;
        rest += delta;
        const int steps = rest / 120;
        rest -= steps * 120;
        return steps;
    };
    const int dx = add(wheelRestX_, turn.x());
    const int dy = add(wheelRestY_, turn.y());
    if (dx == 0 && dy == 0) {
        // Part of a step: kept for later, used by no one yet.
        e->setAccepted(MouseWheel != nullptr);
        return;
    }
    if (MouseWheel && MouseWheel(pt.x(), pt.y(), dx, dy))
        e->accept();
    else
        e->ignore();
}

void Canvas::enterEvent(QEnterEvent*) {
    if (MouseEnter) MouseEnter();
}

void Canvas::leaveEvent(QEvent*) {
    if (MouseExit) MouseExit();
}

void Canvas::dragEnterEvent(QDragEnterEvent* e) {
    if (DropObject && e->mimeData()->hasUrls())
        e->acceptProposedAction();
    else
        QWidget::dragEnterEvent(e);
}

void Canvas::dropEvent(QDropEvent* e) {
    if (!DropObject) return;
    QStringList paths;
    for (const QUrl& url : e->mimeData()->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    const QPoint pt = e->position().toPoint();
    if (!paths.isEmpty()) DropObject(paths, pt.x(), pt.y());
    e->acceptProposedAction();
}

void paintPaper(Canvas& paper) {
    Graphics& g = paper.graphics();
    const int w = paper.width();
    const int h = paper.height();
    g.ForeColor = QColor(255, 255, 255);
    g.FillRect(0, 0, w, h);
    g.ForeColor = QColor(0, 0, 0);
    g.PenWidth = 1;
    g.PenHeight = 1;
    g.DrawLine(0, 0, w, 0);
    g.DrawLine(0, h - 1, w, h - 1);
    g.DrawLine(0, 0, 0, h);
    g.DrawLine(w - 1, 0, w - 1, h);
}

} // namespace veluma
