/*
 * Turns a list stored in one order into rows shown in the other: text(), selectedRow() and
 * mousePressEvent() each convert with size - 1 - row. Adding a text only appends it and starts a
 * timer; when that fires, showAdded() renews the scroll range and asks for a repaint. The scroll
 * bar counts rows, not pixels, so its value is the first row painted. A new size or font changes
 * how many rows fit, so both recompute the range.
 */
#include "app/debug_log_list.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>

debug_log_list::debug_log_list(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::StyledPanel);
    setBackgroundRole(QPalette::Base);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(1);
    show_.setSingleShot(true);
    show_.setInterval(40);
    connect(&show_, &QTimer::timeout, this, &debug_log_list::showAdded);
    updateRange();
}

int debug_log_list::rowHeight() const {
    return fontMetrics().height() + 2;
}

// With a viewport 300 high and rows of 15, 20 rows fit, so 100 texts give a range of 0 to 80. At
// least one row counts as a page, even in a viewport lower than a row.
void debug_log_list::updateRange() {
    const int pageRows = std::max(1, viewport()->height() / rowHeight());
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(pageRows);
    bar->setRange(0, std::max(0, count() - pageRows));
}

void debug_log_list::addLine(const QString& text) {
    lines_.append(text);
    // A running timer is left alone; restarting it for each text would put off the display for as
    // long as texts kept coming.
    if (!show_.isActive()) show_.start();
}

void debug_log_list::showAdded() {
    updateRange();
    viewport()->update();
}

void debug_log_list::clear() {
    lines_.clear();
    selected_ = -1;
    // The display is renewed at once below, so a pending timer has nothing left to show.
    show_.stop();
    showAdded();
}

QString debug_log_list::text(int row) const {
    if (row < 0 || row >= count()) return {};
    return lines_.at(lines_.size() - 1 - row);
}

int debug_log_list::selectedRow() const {
    return selected_ < 0 ? -1 : static_cast<int>(lines_.size() - 1 - selected_);
}

void debug_log_list::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    const int h = rowHeight();
    const int first = verticalScrollBar()->value();
    // One more than the full rows, to cover a row cut off at the bottom edge.
    const int shown = viewport()->height() / h + 1;
    const QPalette& pal = palette();
    for (int k = 0; k < shown && first + k < count(); ++k) {
        const int row = first + k;
        const QRect cell(0, k * h, viewport()->width(), h);
        const bool selected = row == selectedRow();
        if (selected) p.fillRect(cell, pal.brush(QPalette::Highlight));
        p.setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
        p.drawText(cell.adjusted(3, 0, -3, 0),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text(row));
    }
}

void debug_log_list::mousePressEvent(QMouseEvent* e) {
    const int row = verticalScrollBar()->value() + e->position().toPoint().y() / rowHeight();
    if (e->button() == Qt::LeftButton && row >= 0 && row < count()) {
        // With 5 texts, a click on row 1 stores index 3; after a sixth text selectedRow() gives 6
        // - 1 - 3 = 2, still the same text.
        selected_ = lines_.size() - 1 - row;
        viewport()->update();
    }
    QAbstractScrollArea::mousePressEvent(e);
}

void debug_log_list::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    updateRange();
}

void debug_log_list::changeEvent(QEvent* e) {
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::FontChange) updateRange();
}
