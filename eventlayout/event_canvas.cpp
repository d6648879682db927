// The Event Layout page's paper and canvas, placed from the page setup and
// the window's size, and the paging of the chosen event file by scroll bar
// and wheel.

#include "eventlayout/event_canvas.h"

#include <cmath>

#include <QGroupBox>
#include <QScrollBar>

#include "mainwindow/window1.h"
#include "platform/numbers.h"

using veluma::whole;

namespace eventlayout {

EventCanvasLayout layoutEventCanvas(const EventCanvasInput& in) {
    EventCanvasLayout l;
    const int availWidth = in.groupLeft - 43;
    const int availHeight = in.tabTop + in.tabHeight - 85;
    const double ratio = static_cast<double>(in.pageHeight) / in.pageWidth;
    int paperWidth, paperHeight;
    if (availWidth * ratio < availHeight) {
        paperWidth = availWidth;
        paperHeight = whole(availWidth * ratio);
    } else {
        paperHeight = availHeight;
        paperWidth = static_cast<int>(std::floor(availHeight / ratio));
    }
    const int hOffset = static_cast<int>(std::floor((availWidth - paperWidth) / 2.0));
    const int vOffset = static_cast<int>(std::floor((availHeight - paperHeight) / 2.0));

    l.paper = QRect(26 + hOffset, 35 + vOffset, paperWidth, paperHeight);
    l.scale = static_cast<double>(paperWidth) / in.pageWidth;
    l.canvas = QRect(whole((26 - in.pageLeft * l.scale) + hOffset),
                     whole((35 - in.pageTop * l.scale) + vOffset), whole(in.printWidth * l.scale),
                     whole(in.printHeight * l.scale));
    l.scrollBar =
        QRect(26 + hOffset, l.paper.y() + l.paper.height(), paperWidth, in.scrollBarHeight);
    l.pageStatus = QPoint(l.scrollBar.x(), l.scrollBar.y() + l.scrollBar.height() + 2);
    l.paperText = QPoint(l.scrollBar.x(), l.pageStatus.y() + 15);
    l.printText =
        QPoint(l.scrollBar.x() + l.scrollBar.width() - in.printTextWidth, l.pageStatus.y() + 15);
    return l;
}

} // namespace eventlayout

namespace {

QPoint originInWindow(QWidget* content, const QWidget* control) {
    QWidget* parent = control->parentWidget();
    return parent && parent != content ? parent->mapTo(content, QPoint(0, 0)) : QPoint(0, 0);
}

// Places a control at a rectangle of the window's content, whatever its parent.
void placeInWindow(QWidget* content, QWidget* control, const QRect& r) {
    control->setGeometry(r.translated(-originInWindow(content, control)));
}

void moveInWindow(QWidget* content, QWidget* control, const QPoint& topLeft) {
    placeInWindow(content, control, QRect(topLeft, control->size()));
}

} // namespace

void Window1::setup_canvas5() {
    if (!pagesetup || !content || !paper5 || !event_layout_cv || !event_layout_sb || !GroupBox5 ||
        !TabPanel1 || !e_page_status || !paper_text_size3 || !print_text_size3)
        return;
    eventlayout::EventCanvasInput in;
    in.groupLeft = GroupBox5->pos().x() + originInWindow(content, GroupBox5).x();
    in.tabTop = TabPanel1->pos().y() + originInWindow(content, TabPanel1).y();
    in.tabHeight = TabPanel1->height();
    in.pageWidth = pagesetup->PageWidth();
    in.pageHeight = pagesetup->PageHeight();
    in.printWidth = pagesetup->Width();
    in.printHeight = pagesetup->Height();
    in.pageLeft = pagesetup->PageLeft();
    in.pageTop = pagesetup->PageTop();
    in.scrollBarHeight = event_layout_sb->height();
    in.printTextWidth = print_text_size3->width();
    // A page setup that reports no paper leaves the preview where it is.
    if (in.pageWidth <= 0 || in.pageHeight <= 0) return;
    const eventlayout::EventCanvasLayout l = eventlayout::layoutEventCanvas(in);

    placeInWindow(content, paper5, l.paper);
    Scale = l.scale;
    placeInWindow(content, event_layout_cv, l.canvas);
    placeInWindow(content, event_layout_sb, l.scrollBar);
    moveInWindow(content, e_page_status, l.pageStatus);
    moveInWindow(content, paper_text_size3, l.paperText);
    moveInWindow(content, print_text_size3, l.printText);
}

void Window1::event_layout_cv_Paint(veluma::Graphics&) {
    if (event_layout_sb) panel_event_layout(event_layout_sb->value());
}

bool Window1::event_layout_cv_MouseWheel(int, int, int, int deltaY) {
    // The scroll bar holds its value within its range; a real change pages.
    if (event_layout_sb && event_layout_sb->isEnabled())
        event_layout_sb->setValue(event_layout_sb->value() + deltaY);
    return false;
}

void Window1::event_layout_sb_ValueChanged() {
    window_refresh = true;
    panel_event_layout(event_layout_sb->value());
    if (e_page_status)
        e_page_status->setTextPlain(QStringLiteral("Page %1 of %2")
                                        .arg(event_layout_sb->value())
                                        .arg(event_layout_sb->maximum()));
}

void Window1::event_layout_cv_MouseEnter() {}

void Window1::event_layout_cv_MouseExit() {}
