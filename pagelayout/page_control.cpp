/*
 * Sets the scroll bar's range before its value, because the bar keeps a value within the range it
 * has at that moment, and takes the status text from what the bar then holds.
 */
#include "pagelayout/page_control.h"

#include <algorithm>

#include <QScrollBar>

#include "mainwindow/window1.h"

namespace pagelayout {

void refreshPageControl(Window1& w, int page) {
    QScrollBar* sb = w.page_layout_sb;
    if (!sb) return;
    sb->setEnabled(false);
    sb->setMinimum(1);
    // A maximum below the minimum would move the minimum and the value to 0.
    sb->setMaximum(std::max(1, w.layout_page_count));
    // With 3 pages, a page of 5 becomes 3 here.
    sb->setValue(page);
    sb->setPageStep(1);
    sb->setSingleStep(1);
    if (w.layout_page_count > 1) {
        sb->setEnabled(true);
        if (w.p_page_status)
            w.p_page_status->setTextPlain(QStringLiteral("Page ") + QString::number(sb->value()) +
                                          QStringLiteral(" of ") + QString::number(sb->maximum()));
    } else if (w.p_page_status) {
        w.p_page_status->setTextPlain(QStringLiteral("Page 1 of 1"));
    }
}

} // namespace pagelayout
