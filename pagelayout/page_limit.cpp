// The page range of a printer or file run, kept within the pages there are.

#include <utility>

#include "mainwindow/window1.h"

void Window1::page_limit(int& first, int& last, int count) {
    // A last page past the end, or none (0 means "all"), runs to the last page;
    // a first page past the end, or none, starts at page 1.
    if (count < last || last <= 0) last = count;
    if (count < first || first <= 0) first = 1;
    if (last < first) std::swap(first, last);
}
