/*
 * Works out where controls go when a window's content area is larger than its design size, and
 * builds tab panels in that area. FormLayout feeds the size difference to anchoredRect and shifts
 * the result into the coordinates of each control's parent, once in place and again for its
 * entries in apply. TabPanel makes its tab bar and pages children of the content, not of itself,
 * so it has to move, resize and stack them by hand.
 */
#include "platform/form.h"

#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>

namespace veluma {

// Negative differences count as 0, so in a window smaller than designed a control keeps its design
// place. For a design x of 10 and width of 100 with dw 50, both side anchors give width 150, the
// right one alone gives x 60, and the left one alone or none changes nothing.
QRect anchoredRect(const QRect& design, unsigned anchors, int dw, int dh) {
    dw = std::max(0, dw);
    dh = std::max(0, dh);
    int x = design.x(), y = design.y(), w = design.width(), h = design.height();
    const bool l = anchors & AnchorLeft, r = anchors & AnchorRight;
    const bool t = anchors & AnchorTop, b = anchors & AnchorBottom;
    if (l && r)
        w += dw;
    else if (r)
        x += dw;
    if (t && b)
        h += dh;
    else if (b)
        y += dh;
    return QRect(x, y, w, h);
}

namespace {
QPoint parentOrigin(QWidget* content, const QWidget* control) {
    QWidget* parent = control->parentWidget();
    return parent && parent != content ? parent->mapTo(content, QPoint(0, 0)) : QPoint(0, 0);
}
} // namespace

QPoint windowPos(QWidget* content, const QWidget* control) {
    return control->pos() + parentOrigin(content, control);
}

void placeInWindow(QWidget* content, QWidget* control, const QRect& r) {
    control->setGeometry(r.translated(-parentOrigin(content, control)));
}

void moveInWindow(QWidget* content, QWidget* control, const QPoint& topLeft) {
    placeInWindow(content, control, QRect(topLeft, control->size()));
}

TabPanel::TabPanel(QWidget* content, const QStringList& captions) : QWidget(content) {
    bar_ = new QTabBar(content);
    bar_->setDrawBase(false);
    bar_->setExpanding(false);
    bar_->setObjectName(QStringLiteral("TabPanelTabs"));
    // The tabs are chosen by a click; they never take the keyboard.
    bar_->setFocusPolicy(Qt::NoFocus);
    for (const QString& c : captions) {
        bar_->addTab(c);
        QWidget* page = new QWidget(content);
        page->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        page->setAttribute(Qt::WA_NoSystemBackground);
        page->setGeometry(0, 0, content->width(), content->height());
        pages_ << page;
    }
    // Connected after the loop, since adding the first tab already changes the current index and
    // would raise Change during construction. The page is switched before Change goes out, so a
    // handler finds it shown.
    connect(bar_, &QTabBar::currentChanged, this, [this](int) {
        showSelected();
        emit Change();
    });
    showSelected();
}

int TabPanel::Value() const {
    return bar_->currentIndex();
}

void TabPanel::setValue(int page) {
    // QTabBar reports only a real change of index, so choosing the page already shown has to raise
    // Change here.
    if (page == bar_->currentIndex()) {
        emit Change();
        return;
    }
    bar_->setCurrentIndex(page); // emits Change through currentChanged
}

QWidget* TabPanel::page(int index) const {
    return index >= 0 && index < pages_.size() ? pages_[index] : nullptr;
}

void TabPanel::showSelected() {
    const int current = bar_->currentIndex();
    // The panel lies at the bottom with its shown page just above it, so the
    // window's own controls outside the pages (the thumbnail strip, say)
    // stay above the page and receive their presses.
    for (int i = 0; i < pages_.size(); ++i) {
        pages_[i]->setVisible(i == current);
        if (i == current) pages_[i]->lower();
    }
    // Lowered after the page, so the panel ends up beneath it; the other way round its frame would
    // cover the page.
    lower();
    bar_->raise();
}

void TabPanel::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const QSize hint = bar_->sizeHint();
    bar_->setGeometry(x() + (width() - hint.width()) / 2, y(), hint.width(), hint.height());
    if (QWidget* content = parentWidget())
        for (QWidget* p : pages_)
            p->setGeometry(0, 0, content->width(), content->height());
}

void TabPanel::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    const QSize hint = bar_->sizeHint();
    bar_->setGeometry(x() + (width() - hint.width()) / 2, y(), hint.width(), hint.height());
}

void TabPanel::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionTabWidgetFrame opt;
    opt.initFrom(this);
    // The frame's top edge runs behind the middle of the tabs: with a bar 24 high, a panel 200
    // high gets a frame from 12 down, 188 high.
    const int barH = bar_->sizeHint().height();
    opt.rect = QRect(0, barH / 2, width(), height() - barH / 2);
    opt.lineWidth = 1;
    p.drawPrimitive(QStyle::PE_FrameTabWidget, opt);
}

FormLayout::FormLayout(QWidget* content, QSize designSize)
    : content_(content), design_(designSize) {}

void FormLayout::place(QWidget* control, int left, int top, int width, int height,
                       unsigned anchors) {
    // The design rectangle is kept, not the anchored one, so each apply starts afresh and resizes
    // never add up.
    entries_.append({control, QRect(left, top, width, height), anchors});
    const QRect r =
        anchoredRect(QRect(left, top, width, height), anchors, content_->width() - design_.width(),
                     content_->height() - design_.height());
    QWidget* parent = control->parentWidget();
    const QPoint origin =
        parent && parent != content_ ? parent->mapTo(content_, QPoint(0, 0)) : QPoint(0, 0);
    control->setGeometry(r.translated(-origin));
}

void FormLayout::apply() {
    const int dw = content_->width() - design_.width();
    const int dh = content_->height() - design_.height();
    // Entries run in the order of the place calls, so a container placed before its children has
    // moved by the time their origin is read.
    for (const Entry& e : entries_) {
        if (!e.control) continue;
        const QRect r = anchoredRect(e.design, e.anchors, dw, dh);
        QWidget* parent = e.control->parentWidget();
        const QPoint origin =
            parent && parent != content_ ? parent->mapTo(content_, QPoint(0, 0)) : QPoint(0, 0);
        e.control->setGeometry(r.translated(-origin));
    }
}

QRect FormLayout::designRect(QWidget* control) const {
    for (const Entry& e : entries_)
        if (e.control == control) return e.design;
    return {};
}

} // namespace veluma
